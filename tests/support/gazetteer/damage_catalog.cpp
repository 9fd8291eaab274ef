// Makes the suite's damaged catalog: a copy of a compiled catalog (.mo) whose
// translations, all but the header's, lie past the end of the file. The C
// library reads the header when it opens the catalog, and faults on the first
// city it looks up.
//
// damage_catalog <catalog.mo> <damaged.mo>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr std::uint32_t kMagic = 0x950412de;

std::uint32_t Word(const std::string& bytes, std::size_t at) {
    std::uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, sizeof w);
    return w;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: damage_catalog <catalog.mo> <damaged.mo>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header: magic, revision, count, then the offsets of the original and
    // the translated strings' tables, each entry a length and an offset.
    if (bytes.size() < 28 || Word(bytes, 0) != kMagic) {
        std::fprintf(stderr, "damage_catalog: %s is not a catalog of this machine\n", argv[1]);
        return 1;
    }
    const std::uint32_t count = Word(bytes, 8);
    const std::uint32_t originals = Word(bytes, 12);
    const std::uint32_t translations = Word(bytes, 16);
    if (originals + 8ull * count > bytes.size() || translations + 8ull * count > bytes.size()) {
        std::fprintf(stderr, "damage_catalog: %s is cut short\n", argv[1]);
        return 1;
    }
    const std::uint32_t past = 0x7ffffff0;
    for (std::uint32_t i = 0; i < count; ++i)
        if (Word(bytes, originals + 8 * i) != 0) // the header's original is ""
            std::memcpy(bytes.data() + translations + 8 * i + 4, &past, sizeof past);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
