#pragma once
// The built-in locations, in list order (ascending by name, case folded for a-z).
// Each row names its daylight-saving rule by a letter of kBuiltinRules; '-' is no rule.

struct BuiltinRule {
    char letter;
    short beginOrder, beginDay, beginMonth, endOrder, endDay, endMonth;
};

struct BuiltinRow {
    const char* name;
    const char* region;
    const char* code;
    double zoneOffset; // hours, positive east of Greenwich
    char rule;         // 'A'..'I', or '-' for none
    double dstShift;   // hours
    unsigned char flag1;
    unsigned char flag2;
};

inline constexpr int kBuiltinRowCount = 340;
extern const BuiltinRow kBuiltinRows[kBuiltinRowCount];

inline constexpr int kBuiltinRuleCount = 10;
extern const BuiltinRule kBuiltinRules[kBuiltinRuleCount];

// The rule of that letter ('-' gives all six words 0); never null.
const BuiltinRule& BuiltinRuleFor(char letter);
