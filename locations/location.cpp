/*
 * Converts a location between its fields in memory and the fixed-size body a stream holds. Store
 * encodes a whole body and then writes it; Load reads a whole body and passes it through FromBody
 * to DecodeBody. Both directions share one table of offsets, with reals in six bytes and words low
 * byte first. A record that cannot be converted is reported through the stream's status.
 */
#include "locations/location.h"

#include <cstring>

#include "locations/real6.h"

namespace {
// Fields follow each other without padding: the real at 51 takes 6 bytes, so Flag1 is at 57, and
// six words from 71 end at 83. Changing an offset changes the file format for reading and writing
// alike.
constexpr int kOffName = 0;
constexpr int kOffZoneOffset = 51;
constexpr int kOffFlag1 = 57;
constexpr int kOffFlag2 = 58;
constexpr int kOffPosX = 59;
constexpr int kOffPosY = 65;
constexpr int kOffRule = 71; // six 16-bit words
constexpr int kOffDSTShift = 83;
constexpr int kOffRegion = 89;
constexpr int kOffCode = 130;
constexpr int kOffReserved = 141;
static_assert(kOffReserved + kLocationReservedSize == kLocationBodySize);

double NearestOrZero(double value) {
    if (value == 0.0) // either zero: the nearest is zero (most positions are)
        return 0.0;
    double rounded = 0;
    // A value the six-byte form cannot hold becomes 0 here, so that it does not make a later Store
    // fail.
    return RoundToReal6(value, rounded) ? rounded : 0.0;
}

bool PutReal(std::uint8_t* at, double value) {
    Real6 r;
    // On failure nothing has been written at `at`.
    if (!Real6FromDouble(value, r))
        return false;
    std::memcpy(at, r.bytes, sizeof r.bytes);
    return true;
}

double GetReal(const std::uint8_t* at) {
    return Real6BytesToDouble(at);
}

void PutWord(std::uint8_t* at, std::int16_t value) {
    // Written byte by byte, so the order does not depend on the machine: -2 is 0xFFFE and is
    // stored as FE FF.
    auto u = static_cast<std::uint16_t>(value);
    at[0] = static_cast<std::uint8_t>(u);
    at[1] = static_cast<std::uint8_t>(u >> 8);
}

std::int16_t GetWord(const std::uint8_t* at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | at[1] << 8));
}

// Eight bytes at a time: texts are short, so the first word or two usually hold the
// NUL, and large files are checked at memory speed.
bool HasNul(const std::uint8_t* at, int size) {
    constexpr std::uint64_t kLow = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // memcpy because `at + i` need not be aligned for a 64-bit read.
        std::memcpy(&word, at + i, sizeof word);
        // Subtracting 1 from a zero byte borrows and sets its top bit, while ~word rules out bytes
        // whose top bit was set already. A borrow can also flag a 01 byte, but only above a real
        // zero, so the yes or no is exact.
        if ((word - kLow) & ~word & kHigh)
            return true;
    }
    // The bytes left after the last full word, 3 for a 51-byte area.
    for (; i < size; ++i)
        if (at[i] == 0)
            return true;
    return false;
}
} // namespace

void CopyTextArea(char* area, int size, const char* text) {
    // Clearing first ends every text with a NUL and keeps old bytes out of the file. `text` must
    // therefore not point into `area`.
    std::memset(area, 0, static_cast<std::size_t>(size));
    if (text == nullptr)
        return;
    // One byte is kept back for the NUL, so longer text is cut at size - 1 bytes.
    std::size_t n = strnlen(text, static_cast<std::size_t>(size - 1));
    std::memcpy(area, text, n);
}

TLocation::TLocation()
    : Name{}, ZoneOffset(0), Flag1(0), Flag2(0), PosX(0), PosY(0), BeginOrder(0), BeginDay(0),
      BeginMonth(0), EndOrder(0), EndDay(0), EndMonth(0),
      DSTShift(0), Region{}, Code{}, Reserved{} {}

TLocation::TLocation(const char* name, double zoneOffset, unsigned char flag1, unsigned char flag2,
                     double posX, double posY, std::int16_t beginOrder, std::int16_t beginDay,
                     std::int16_t beginMonth, std::int16_t endOrder, std::int16_t endDay,
                     std::int16_t endMonth, double dstShift, const char* region, const char* code)
    : TLocation() {
    CopyTextArea(Name, kLocationNameSize, name);
    // Rounded now to what the six-byte form holds, so the value in memory equals the one read back
    // after a save.
    ZoneOffset = NearestOrZero(zoneOffset);
    Flag1 = flag1;
    Flag2 = flag2;
    PosX = NearestOrZero(posX);
    PosY = NearestOrZero(posY);
    BeginOrder = beginOrder;
    BeginDay = beginDay;
    BeginMonth = beginMonth;
    EndOrder = endOrder;
    EndDay = endDay;
    EndMonth = endMonth;
    DSTShift = NearestOrZero(dstShift);
    CopyTextArea(Region, kLocationRegionSize, region);
    CopyTextArea(Code, kLocationCodeSize, code);
}

bool TLocation::EncodeBody(std::uint8_t* body) const {
    std::memcpy(body + kOffName, Name, kLocationNameSize);
    body[kOffFlag1] = Flag1;
    body[kOffFlag2] = Flag2;
    const std::int16_t rule[6] = {BeginOrder, BeginDay, BeginMonth, EndOrder, EndDay, EndMonth};
    for (int i = 0; i < 6; ++i)
        PutWord(body + kOffRule + 2 * i, rule[i]);
    std::memcpy(body + kOffRegion, Region, kLocationRegionSize);
    std::memcpy(body + kOffCode, Code, kLocationCodeSize);
    std::memcpy(body + kOffReserved, Reserved, kLocationReservedSize);
    // The reals come last, and the first that does not fit ends the encoding; after false the body
    // is incomplete and must not be written.
    return PutReal(body + kOffZoneOffset, ZoneOffset) && PutReal(body + kOffPosX, PosX) &&
           PutReal(body + kOffPosY, PosY) && PutReal(body + kOffDSTShift, DSTShift);
}

bool TLocation::DecodeBody(const std::uint8_t* body) {
    // All three texts are checked before a field is changed, so a rejected body leaves the object
    // as it was.
    if (!HasNul(body + kOffName, kLocationNameSize) ||
        !HasNul(body + kOffRegion, kLocationRegionSize) ||
        !HasNul(body + kOffCode, kLocationCodeSize))
        return false;
    std::memcpy(Name, body + kOffName, kLocationNameSize);
    ZoneOffset = GetReal(body + kOffZoneOffset);
    Flag1 = body[kOffFlag1];
    Flag2 = body[kOffFlag2];
    PosX = GetReal(body + kOffPosX);
    PosY = GetReal(body + kOffPosY);
    std::int16_t* rule[6] = {&BeginOrder, &BeginDay, &BeginMonth, &EndOrder, &EndDay, &EndMonth};
    for (int i = 0; i < 6; ++i)
        *rule[i] = GetWord(body + kOffRule + 2 * i);
    DSTShift = GetReal(body + kOffDSTShift);
    std::memcpy(Region, body + kOffRegion, kLocationRegionSize);
    std::memcpy(Code, body + kOffCode, kLocationCodeSize);
    std::memcpy(Reserved, body + kOffReserved, kLocationReservedSize);
    return true;
}

std::unique_ptr<TLocation> TLocation::FromBody(const std::uint8_t* body) {
    // DecodeBody sets all the fields; if it refuses the body, the object is destroyed here unread.
    std::unique_ptr<TLocation> location(new TLocation(Undefined{}));
    if (!location->DecodeBody(body))
        return nullptr;
    return location;
}

std::unique_ptr<TLocation> TLocation::Load(TStream& s) {
    std::uint8_t body[kLocationBodySize];
    s.Read(body, sizeof body); // one transfer per record keeps large files quick
    // After a failed read the buffer may be unset, so it is not decoded, and the stream keeps its
    // own status; stGetError is for bytes that arrived but are no location.
    if (s.Status() != stOk)
        return nullptr;
    std::unique_ptr<TLocation> location = FromBody(body);
    if (!location) {
        s.Error(stGetError);
        return nullptr;
    }
    return location;
}

void TLocation::Store(TStream& s) const {
    std::uint8_t body[kLocationBodySize];
    // Encoded in full before the write, so a value that does not fit leaves no part of a record in
    // the stream.
    if (!EncodeBody(body)) {
        s.Error(stPutError);
        return;
    }
    s.Write(body, sizeof body);
}
