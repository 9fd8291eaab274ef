#pragma once
// The scale factor the test program runs at (main.cpp sets QT_SCALE_FACTOR).

#include <cstdlib>

inline double ScaleFactor() {
    const char* value = std::getenv("QT_SCALE_FACTOR");
    return value ? std::atof(value) : 1.0;
}
