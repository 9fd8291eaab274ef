#pragma once
// A console reporter that also keeps every repetition's time per benchmark, for
// the figures a benchmark program prints against its goals after the run.

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RepetitionTimesReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
    }
    // Benchmark name to its repetitions' real times, in the order they ran.
    std::map<std::string, std::vector<double>> times;
};
