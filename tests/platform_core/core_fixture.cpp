/*
 * Whole-file reads and writes for the tests; a marker text tells a file that cannot be opened from
 * an empty one.
 */
#include "core_fixture.h"

#include <fstream>
#include <sstream>

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
    ScratchDir::WriteFile(path, text);
}
