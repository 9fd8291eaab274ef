#pragma once
// Resource names (templates, icons, bitmaps) match like the system's own: ASCII
// letters without regard to case, every other byte exactly.

// True when `a` and `b` name the same resource; a null name matches nothing.
bool SameResourceName(const char* a, const char* b);
