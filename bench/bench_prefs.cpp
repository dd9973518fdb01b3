// Cost of the saved state on disk: a durable write (one WAL commit with fsync) and a read.
// The store lives in a scratch folder under $TMPDIR (or /tmp), which must be on a real disk for the
// write figure to mean anything (a tmpfs makes fsync free).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/prefs/SqlitePrefs.h"

namespace {

struct ScratchStore {
    std::filesystem::path dir;
    std::unique_ptr<ff::SqlitePrefs> store;
    ScratchStore() {
        std::string templ = (std::filesystem::temp_directory_path() / "ff-bench-prefs-XXXXXX").string();
        if (::mkdtemp(templ.data())) dir = templ;
        store = ff::SqlitePrefs::open((dir / "save.db").string());
    }
    ~ScratchStore() {
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void BM_PrefsSetIntDurable(benchmark::State& state) {
    ScratchStore s;
    if (!s.store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int32_t v = 0;
    for (auto _ : state) s.store->setInt("Coin", ++v);
}
BENCHMARK(BM_PrefsSetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    ScratchStore s;
    if (!s.store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // A store of realistic size: the menu's keys plus every level flag.
    for (int n = 1; n <= 27; ++n) s.store->setInt("Level" + std::to_string(n), 1);
    s.store->setInt("Coin", 500);
    for (auto _ : state) benchmark::DoNotOptimize(s.store->getInt("Coin"));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsOpen(benchmark::State& state) {
    // Open of an existing store: the quick_check and version row at every start.
    ScratchStore s;
    if (!s.store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const std::string path = s.store->path();
    s.store.reset();
    for (auto _ : state) benchmark::DoNotOptimize(ff::SqlitePrefs::open(path));
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
