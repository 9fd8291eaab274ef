// Reading one key from a profile file of ordinary size but many lines: 10 MB of
// blank lines before the section, as in WIN.INI and ORBIS.INI that grew by
// accident. Each read is one pass over the whole file, as the classic calls do;
// the goal is under 100 ms a key. Also a file of lone CR line ends, and the
// settings file of the program at its usual size, for scale.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/core/profile.h"
#include "repetition_times.h"
#include "sample_figures.h"

namespace {

constexpr std::size_t kTenMegabytes = 10 * 1024 * 1024;
constexpr int kRepetitions = 5;

// A scratch profile directory for the run, removed at exit.
const std::string& ScratchDirectory() {
    static const std::string dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "horalux-profile-bench-XXXXXX").string();
        std::string made = mkdtemp(pattern.data()) ? pattern : std::string(".");
        setenv("HORALUX_WINDIR", made.c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(ScratchDirectory()); });
        return made;
    }();
    return dir;
}

void WriteProfile(const char* name, const std::string& lines, const char* eol) {
    std::ofstream out(ScratchDirectory() + "/" + name, std::ios::binary | std::ios::trunc);
    out << lines << "[ORBIS]" << eol << "Left=200" << eol << "Top=100" << eol;
}

void ReadKey(benchmark::State& state, const char* file) {
    for (auto _ : state) {
        int top = GetPrivateProfileInt("ORBIS", "Top", 0, file);
        if (top != 100)
            state.SkipWithError("wrong value");
        benchmark::DoNotOptimize(top);
    }
    state.SetBytesProcessed(
        static_cast<long long>(state.iterations()) *
        static_cast<long long>(std::filesystem::file_size(ScratchDirectory() + "/" + file)));
}

void BM_KeyAfterTenMegabytesOfBlankLines(benchmark::State& state) {
    WriteProfile("BLANK.INI", std::string(kTenMegabytes, '\n'), "\n");
    ReadKey(state, "BLANK.INI");
}
BENCHMARK(BM_KeyAfterTenMegabytesOfBlankLines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions);

void BM_KeyAfterTenMegabytesOfLoneCrLines(benchmark::State& state) {
    WriteProfile("CR.INI", std::string(kTenMegabytes, '\r'), "\r");
    ReadKey(state, "CR.INI");
}
BENCHMARK(BM_KeyAfterTenMegabytesOfLoneCrLines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions);

void BM_KeyOfTheUsualSettingsFile(benchmark::State& state) {
    WriteProfile("ORBIS.INI", "", "\n");
    ReadKey(state, "ORBIS.INI");
}
BENCHMARK(BM_KeyOfTheUsualSettingsFile)->Repetitions(kRepetitions);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RepetitionTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter keeps each repetition in the benchmark's unit, milliseconds here.
    for (const char* name :
         {"BM_KeyAfterTenMegabytesOfBlankLines", "BM_KeyAfterTenMegabytesOfLoneCrLines"}) {
        const std::vector<double>& times = reporter.times[name];
        if (!times.empty())
            ReportGoal(std::string(name) + ", median", Median(times), 100, " ms");
    }
    benchmark::Shutdown();
    return 0;
}
