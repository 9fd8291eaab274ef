/*
 * Tests both names for null before comparing them without case.
 */
#include "resources/resource_name.h"

#include "platform/core/ascii_case.h"

bool SameResourceName(const char* a, const char* b) {
    return a != nullptr && b != nullptr && EqualIgnoringCase(a, b);
}
