#pragma once
// The figures the benchmarks report from their samples, and the scratch
// directories they run in.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The middle sample (the upper one of an even count); 0 with no samples.
inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The smallest sample; 0 with no samples.
inline double Fastest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// A figure against its goal of at most `limit`: one line, "goal met: ..." or
// "GOAL MISSED: ...", which scripts/bench.sh counts. Gives whether it was met.
inline bool ReportGoal(const std::string& what, double value, double limit, const char* unit = "") {
    const bool met = value <= limit;
    std::printf("%s %s: %.3g%s (goal <= %.3g%s)\n",
                met ? "goal met:" : "GOAL MISSED:", what.c_str(), value, unit, limit, unit);
    std::fflush(stdout);
    return met;
}

// A new directory /tmp/horalux-bench-`tag`-XXXXXX, or "" when none could be made.
inline std::string MakeBenchDirectory(const char* tag) {
    std::string pattern = std::string("/tmp/horalux-bench-") + tag + "-XXXXXX";
    char* made = mkdtemp(pattern.data());
    return made ? made : "";
}
