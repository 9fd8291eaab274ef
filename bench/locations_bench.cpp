// The database file at its largest (16380 records, 2,555,289 bytes) against plain
// file access to the same bytes: LoadLocations against one plain read of the file,
// SaveLocations against one plain write with the same fsyncs and rename. Each
// iteration times both, so the counter "ratio" (ours / plain) compares like with
// like; the goal is a ratio of at most 4. Building the built-in list and a key search
// in it are plain figures.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/largest_database.h"
#include "locations/builtin_locations.h"
#include "locations/database_file.h"
#include "platform/core/file.h"
#include "sample_figures.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A scratch directory with the largest database in it (built-in rows, numbered),
// made once.
struct LargestDatabase {
    std::string dir;
    std::string path;
    std::vector<std::uint8_t> bytes;

    LargestDatabase() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "horalux-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr || !WriteLargestDatabase(pattern))
            std::abort();
        dir = pattern;
        path = dir + "/" + kDatabaseFileName;
        File f;
        bytes.resize(kMaxDatabaseFileSize + 1);
        long n =
            f.Open(path, File::Mode::Read).HasError() ? -1 : f.Read(bytes.data(), bytes.size());
        if (n != static_cast<long>(kMaxDatabaseFileSize))
            std::abort();
        bytes.resize(static_cast<std::size_t>(n));
    }
    ~LargestDatabase() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

LargestDatabase& Database() {
    static LargestDatabase db;
    return db;
}

// One read of the whole file into a page-aligned buffer: the kernel's fastest copy
// (a buffer at another place within its page can be several times slower, which
// would flatter the ratio).
struct PageBuffer {
    std::uint8_t* data = static_cast<std::uint8_t*>(
        ::operator new (kMaxDatabaseFileSize + 1, std::align_val_t{4096}));
    ~PageBuffer() { ::operator delete (data, std::align_val_t{4096}); }
};

void PlainRead(const std::string& path, PageBuffer& into) {
    File f;
    long n = f.Open(path, File::Mode::Read).HasError()
                 ? -1
                 : f.Read(into.data, kMaxDatabaseFileSize + 1);
    if (n != static_cast<long>(kMaxDatabaseFileSize))
        std::abort();
    benchmark::DoNotOptimize(into.data);
}

void PlainWrite(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string tmp = path + ".plain";
    File f;
    if (f.Open(tmp, File::Mode::CreateTruncate).HasError() ||
        f.Write(bytes.data(), bytes.size()) != static_cast<long>(bytes.size()) ||
        f.Sync().HasError() || f.Close().HasError() || RenameFile(tmp, path).HasError())
        std::abort();
    // The directory flush after the rename, as the save does.
    if (SyncDirectory(DirectoryOfPath(path)).HasError())
        std::abort();
}

// The last ratio of each comparison, checked against the goal once all have run:
// the library runs a benchmark again with more iterations until it has run long
// enough, and the last run is the one it reports.
std::map<std::string, double> lastRatios;

void Report(benchmark::State& state, const char* what, double ours, double plain) {
    state.counters["ratio"] = ours / plain;
    lastRatios[what] = ours / plain;
    state.counters["ours_ms"] = 1e3 * ours / static_cast<double>(state.iterations());
    state.counters["plain_ms"] = 1e3 * plain / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kMaxDatabaseFileSize));
}

void BM_LoadLocations_vs_PlainRead(benchmark::State& state) {
    LargestDatabase& db = Database();
    PageBuffer buffer;
    double ours = 0, plain = 0;
    for (auto _ : state) {
        LocationList.reset(); // the program loads once, into an empty slot
        auto t0 = Clock::now();
        if (LoadLocations(db.path).HasError())
            std::abort();
        auto t1 = Clock::now();
        PlainRead(db.path, buffer);
        auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        plain += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    if (LocationList->Count() != MaxCollectionSize)
        std::abort();
    Report(state, "LoadLocations / plain read", ours, plain);
}
BENCHMARK(BM_LoadLocations_vs_PlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveLocations_vs_PlainWrite(benchmark::State& state) {
    LargestDatabase& db = Database();
    if (LoadLocations(db.path).HasError())
        std::abort();
    const std::string plainPath = db.dir + "/PLAIN.DTA";
    double ours = 0, plain = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (SaveLocations(db.path).HasError())
            std::abort();
        auto t1 = Clock::now();
        PlainWrite(plainPath, db.bytes);
        auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        plain += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    PageBuffer check;
    PlainRead(db.path, check);
    if (std::memcmp(check.data, db.bytes.data(), db.bytes.size()) != 0)
        std::abort();
    Report(state, "SaveLocations / plain write", ours, plain);
}
BENCHMARK(BM_SaveLocations_vs_PlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BuildBuiltinLocations(benchmark::State& state) {
    for (auto _ : state) {
        BuildBuiltinLocations();
        benchmark::DoNotOptimize(LocationList.get());
    }
}
BENCHMARK(BM_BuildBuiltinLocations)->Unit(benchmark::kMicrosecond);

void BM_SearchBuiltinList(benchmark::State& state) {
    BuildBuiltinLocations();
    std::vector<std::string> keys;
    for (int i = 0; i < LocationList->Count(); ++i)
        keys.emplace_back(LocationList->At(i)->Name);
    std::size_t next = 0;
    for (auto _ : state) {
        int index = 0;
        bool found = LocationList->Search(keys[next].c_str(), index);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(index);
        if (++next == keys.size())
            next = 0;
    }
}
BENCHMARK(BM_SearchBuiltinList);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [what, ratio] : lastRatios)
        ReportGoal(what, ratio, 4, "x");
    benchmark::Shutdown();
    return 0;
}
