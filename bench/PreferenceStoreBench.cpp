// What a preference costs the game thread: a set is written through to the file before it returns, a get
// only reads memory. The store holds about as many keys as the game keeps.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

constexpr int kKeys = 100;

// A store of kKeys keys in a directory of its own, removed afterwards.
class BenchStore {
  public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "strikeforce-bench-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        directory_ = pattern;
        if (!store_.open(directory_ / "prefs.db")) {
            return;
        }
        for (int index = 0; index < kKeys; ++index) {
            keys_.push_back("Level" + std::to_string(index) + "Stars");
            store_.setInt(keys_.back(), index);
        }
    }
    ~BenchStore() {
        store_.close();
        std::error_code ignored;
        if (!directory_.empty()) {
            std::filesystem::remove_all(directory_, ignored);
        }
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    [[nodiscard]] bool ready() const { return store_.isOpen() && keys_.size() == kKeys; }
    PreferenceStore& store() { return store_; }
    [[nodiscard]] const std::string& key(int index) const {
        return keys_[static_cast<std::size_t>(index % kKeys)];
    }

  private:
    std::filesystem::path directory_;
    PreferenceStore store_;
    std::vector<std::string> keys_;
};

void BM_PreferenceStoreSetInt(benchmark::State& state) {
    Log::setCapturing(false);
    BenchStore bench;
    if (!bench.ready()) {
        state.SkipWithError("cannot make the store");
        return;
    }
    int count = 0;
    for (auto _ : state) {
        bench.store().setInt(bench.key(count), count);
        ++count;
    }
    if (bench.store().getInt(bench.key(count - 1), -1) != count - 1) {
        state.SkipWithError("the last set did not hold");
    }
}
BENCHMARK(BM_PreferenceStoreSetInt);

void BM_PreferenceStoreGetInt(benchmark::State& state) {
    Log::setCapturing(false);
    BenchStore bench;
    if (!bench.ready()) {
        state.SkipWithError("cannot make the store");
        return;
    }
    int count = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store().getInt(bench.key(count), -1));
        ++count;
    }
}
BENCHMARK(BM_PreferenceStoreGetInt);

}  // namespace
}  // namespace platform
