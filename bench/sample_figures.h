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

// A figure of ours against a peer's, both sampled in the same run: one line with
// the fastest and median samples of each, then the ratios of the fastest and of
// the medians, each against its goal of at most `limit` times the peer. Gives
// whether both were met.
inline bool ReportRatioGoals(const std::string& what, const std::string& peer,
                             const std::vector<double>& ours, const std::vector<double>& theirs,
                             double limit, const char* unit = " ms") {
    std::printf("%s: min %.3g%s, median %.3g%s; %s: min %.3g%s, median %.3g%s\n", what.c_str(),
                Fastest(ours), unit, Median(ours), unit, peer.c_str(), Fastest(theirs), unit,
                Median(theirs), unit);
    if (ours.empty() || theirs.empty() || Fastest(theirs) <= 0 || Median(theirs) <= 0) {
        // Nothing measured is no figure: never a goal met.
        std::printf("GOAL MISSED: %s / %s: no samples to compare\n", what.c_str(), peer.c_str());
        std::fflush(stdout);
        return false;
    }
    const double fastest = Fastest(ours) / Fastest(theirs);
    const double median = Median(ours) / Median(theirs);
    const bool a = ReportGoal(what + " / " + peer + ", min", fastest, limit, "x");
    const bool b = ReportGoal(what + " / " + peer + ", median", median, limit, "x");
    return a && b;
}

// A new directory /tmp/horalux-bench-`tag`-XXXXXX, or "" when none could be made.
inline std::string MakeBenchDirectory(const char* tag) {
    std::string pattern = std::string("/tmp/horalux-bench-") + tag + "-XXXXXX";
    char* made = mkdtemp(pattern.data());
    return made ? made : "";
}
