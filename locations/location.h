#pragma once
// TLocation: one city, state, province, island or country that can be looked up.
//
// The texts live in fixed NUL-terminated areas inside the record. The four reals are
// held as doubles whose values are exact Real6 values (see real6.h); the stream form
// is the 154-byte body described at Store. Stream type 150.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/stream.h"

inline constexpr std::uint16_t kLocationStreamType = 150;
inline constexpr int kLocationNameSize = 51;   // 50 characters and a NUL
inline constexpr int kLocationRegionSize = 41; // 40 characters and a NUL
inline constexpr int kLocationCodeSize = 11;   // 10 characters and a NUL
inline constexpr int kLocationReservedSize = 13;
inline constexpr int kLocationBodySize = 154;

class TLocation : public TStreamable {
  public:
    char Name[kLocationNameSize]; // the list's key, e.g. "Palo Alto, CA"
    double ZoneOffset;            // standard offset in hours, positive east (9.5, -8, 12.75)
    unsigned char Flag1;          // carried only
    unsigned char Flag2;          // carried only
    double PosX;                  // 0..1, carried only
    double PosY;                  // 0..1, carried only
    // Daylight-saving rule. Order 0: Day is a day of the month; 1..4: first to fourth
    // such weekday, 5: the last one (Day 1 = Sunday .. 7 = Saturday). Month 1..12;
    // BeginMonth 0 means no daylight saving at all.
    std::int16_t BeginOrder;
    std::int16_t BeginDay;
    std::int16_t BeginMonth;
    std::int16_t EndOrder;
    std::int16_t EndDay;
    std::int16_t EndMonth;
    double DSTShift;                               // hours added during daylight saving
    char Region[kLocationRegionSize];              // "California", "Canada " (blank kept)
    char Code[kLocationCodeSize];                  // dialling code as text, "OPR" when none applies
    unsigned char Reserved[kLocationReservedSize]; // never read; carried through Load/Store

    // All zero: empty texts, no rule.
    TLocation();

    // Init: the fields in declared order, without Reserved. Texts longer than their
    // area are cut to 50, 40 and 10 characters (a null text counts as empty); the
    // bytes after each NUL and Reserved are zero. Each real is stored as its nearest
    // Real6; a value no Real6 can hold (NaN, infinite, out of range) is stored as 0.
    TLocation(const char* name, double zoneOffset, unsigned char flag1, unsigned char flag2,
              double posX, double posY, std::int16_t beginOrder, std::int16_t beginDay,
              std::int16_t beginMonth, std::int16_t endOrder, std::int16_t endDay,
              std::int16_t endMonth, double dstShift, const char* region, const char* code);

    // Load: reads a 154-byte body. Gives nullptr when the stream failed (its status is
    // then not 0) or when a text area holds no NUL, which no file of ours contains
    // (status stGetError is then set).
    static std::unique_ptr<TLocation> Load(TStream& s);

    std::uint16_t StreamType() const override { return kLocationStreamType; }

    // Writes the body, no alignment, integers little-endian:
    //   0 Name[51]  51 ZoneOffset  57 Flag1  58 Flag2  59 PosX  65 PosY
    //   71 BeginOrder 73 BeginDay 75 BeginMonth 77 EndOrder 79 EndDay 81 EndMonth
    //   83 DSTShift  89 Region[41]  130 Code[11]  141 Reserved[13]
    // A real that was set to a value no Real6 can hold makes the stream refuse the
    // record (stPutError) instead of writing a wrong number.
    void Store(TStream& s) const override;

    // The body as kLocationBodySize bytes; false when a real cannot be encoded.
    bool EncodeBody(std::uint8_t* body) const;
    // Fills the fields from kLocationBodySize bytes; false (and nothing changed) when
    // a text area holds no NUL.
    bool DecodeBody(const std::uint8_t* body);
    // A record made from kLocationBodySize bytes, or nullptr when a text area holds
    // no NUL.
    static std::unique_ptr<TLocation> FromBody(const std::uint8_t* body);

    // Records come and go by the thousand when a database loads or a list is
    // built; they are kept in a pool of fixed-size slots (location_pool.cpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    // Makes room in the pool for `count` records made next, in one piece when
    // they are many: a load that knows its count says so before it starts.
    static void ReserveSlots(std::size_t count);

  private:
    struct Undefined {};
    // Every field left for DecodeBody to set.
    explicit TLocation(Undefined) {}
};

// Copies `text` into an area of `size` bytes: at most size - 1 characters, then
// zero bytes to the end of the area. A null text counts as empty.
void CopyTextArea(char* area, int size, const char* text);
