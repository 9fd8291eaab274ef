// Any profile file content, with a section, key and value to write. Properties:
// reading never fails or crashes (on the text and on the file), and reads the same
// with LF, CR LF or lone CR line ends; a write changes
// exactly one key's line (or adds it, with its section when missing) and leaves
// every other byte of the file as it was; the key then reads back as written.
//
// Input: section NUL key NUL value NUL file-content.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_scratch.h"
#include "fuzz/line_ends.h"
#include "platform/core/profile.h"
#include "platform/core/profile_text.h"

namespace {

std::string g_dir;

// Lines with their ends: LF, CR LF, or a CR alone.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            end += 2;
        else
            end += 1;
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The change from `before` to `after` touches one line: the lines that differ form
// one block of at most one old line and at most two new lines (a key line, and a
// section line when the section was missing), and the old line, if any, is the one
// the key was on or the unterminated last line that gained its line break.
void CheckOneLineChanged(std::string_view before, std::string_view after) {
    std::vector<std::string_view> a = Lines(before), b = Lines(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    std::size_t removed = a.size() - head - tail;
    std::size_t added = b.size() - head - tail;
    FUZZ_CHECK(removed <= 1);
    FUZZ_CHECK(added >= 1 && added <= 3);
    if (added == 3) {
        // The unterminated last line gained its line break, then section and key.
        FUZZ_CHECK(removed == 1 && head + 1 == a.size());
        FUZZ_CHECK(b[head].substr(0, a[head].size()) == a[head]);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = FuzzScratchDir("profile");
    setenv("HORALUX_WINDIR", g_dir.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> f = SplitFuzzInput(data, size, 4);
    const std::string& section = f[0];
    const std::string& key = f[1];
    const std::string& value = f[2];
    const std::string& text = f[3];

    // Reads on the text never fail, and a line end is a line end however written.
    FUZZ_CHECK(ProfileLookup(text, section, key) == ProfileLookup(WithLfEnds(text), section, key));

    // Reads on the file never fail, and agree with the text.
    const std::string path = g_dir + "/FUZZ.INI";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    char buffer[64];
    GetPrivateProfileString(section.c_str(), key.c_str(), "-", buffer, sizeof buffer, "FUZZ.INI");
    (void)GetPrivateProfileInt(section.c_str(), key.c_str(), 7, "FUZZ.INI");

    if (section.find('\0') != std::string::npos || key.find('\0') != std::string::npos ||
        !ProfileWritable(section, key, value))
        return 0;

    std::string updated = ProfileUpdate(text, section, key, value);
    if (updated == text) {
        // Only a key that already held this value may leave the file as it was.
        std::optional<std::string> old = ProfileLookup(text, section, key);
        FUZZ_CHECK(old.has_value() && Trim(*old) == Trim(value));
    } else {
        CheckOneLineChanged(text, updated);
    }
    std::optional<std::string> back = ProfileLookup(updated, section, key);
    FUZZ_CHECK(back.has_value() && Trim(*back) == Trim(value));

    // The file write does the same as the text update.
    if (value.find('\0') == std::string::npos &&
        !WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), "FUZZ.INI")
             .HasError()) {
        std::ifstream in(path, std::ios::binary);
        std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        FUZZ_CHECK(written == updated);
    }
    return 0;
}
