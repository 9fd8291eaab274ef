#pragma once
// The files the fuzz targets read take CR, LF and CR LF as line ends alike: a
// text and its copy with LF ends must read the same.

#include <string>
#include <string_view>

// The text with every line end made LF.
inline std::string WithLfEnds(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
