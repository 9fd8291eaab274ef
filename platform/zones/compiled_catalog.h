#pragma once
// A compiled message catalog (a GNU gettext .mo file) read from its bytes, for
// the names the gazetteer's catalogs give in every language at once (the C
// library answers for the locale's language only). The layout, in the file's
// byte order (its magic number tells which): the magic 0x950412de, a revision
// (major 0 or 1), the number of strings N, the offsets of the table of the
// original strings and of the table of their translations, then anything; each
// table holds N pairs of 32-bit length and offset, each string ending in a NUL
// that the length does not count.
//
// The reader refuses the whole catalog when any of this does not hold: a table
// or a string outside the bytes, a string without its NUL. It touches nothing
// outside the bytes it is given, which must outlive it. (The program's own
// texts come through platform/core/message_catalog.h, which keeps a catalog's
// translations for lookups by their English text; the gazetteer walks every
// entry of some 200 catalogs once, and reads them where they lie.)

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class CompiledCatalog {
  public:
    // The catalog in `bytes`, or nothing when they are not one.
    static std::optional<CompiledCatalog> Read(std::span<const unsigned char> bytes);

    std::uint32_t Count() const { return count_; }
    // The `i`th original string and its translation, as the catalog holds them
    // (the originals sorted by their bytes in a catalog that msgfmt made).
    std::string_view Original(std::uint32_t i) const { return At(originals_, i); }
    std::string_view Translation(std::uint32_t i) const { return At(translations_, i); }

  private:
    CompiledCatalog(std::span<const unsigned char> bytes, bool swapped, std::uint32_t count,
                    std::uint32_t originals, std::uint32_t translations)
        : bytes_(bytes), swapped_(swapped), count_(count), originals_(originals),
          translations_(translations) {}
    std::uint32_t Word(std::size_t at) const;
    std::string_view At(std::uint32_t table, std::uint32_t i) const;
    // Whether every string of the table at `table` lies inside the bytes.
    bool TableFits(std::uint32_t table) const;

    std::span<const unsigned char> bytes_;
    bool swapped_;
    std::uint32_t count_, originals_, translations_;
};
