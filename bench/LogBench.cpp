// What a log line costs the game thread, written as the headless game writes them: to the asynchronous file
// sink and into the capture that the console reads back. And what it costs with the log switched off.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {
namespace {

std::filesystem::path temporaryLogFile() {
    return std::filesystem::temp_directory_path() /
           ("strikeforce-bench-" + std::to_string(::getpid()) + ".log");
}

// Lines without a pause, far more than the game ever logs: once the writer falls behind, the game thread
// waits for it, so the figure holds the writer's pace as well as the game thread's own cost.
void BM_LogLineToFile(benchmark::State& state) {
    const std::filesystem::path file = temporaryLogFile();
    Log::setEnabled(true);
    Log::setCapturing(true);
    Log::capture().clear();
    if (!Log::openFile(file)) {
        state.SkipWithError("cannot open the log file");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        Log::log("frame {} value {}", frame, 3.5f);
        ++frame;
    }
    Log::closeSink();
    if (Log::capture().last() != fmt::format("frame {} value 3.5", frame - 1)) {
        state.SkipWithError("the last line was not captured");
    }
    Log::capture().clear();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogLineToFile);

// The floor beside them: formatting the same line and nothing else.
void BM_FormatLineOnly(benchmark::State& state) {
    int frame = 0;
    for (auto _ : state) {
        std::string line = fmt::format("frame {} value {}", frame, 3.5f);
        benchmark::DoNotOptimize(line);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatLineOnly);

void BM_LogLineSwitchedOff(benchmark::State& state) {
    Log::setCapturing(true);
    Log::capture().clear();
    Log::setEnabled(false);
    int frame = 0;
    for (auto _ : state) {
        Log::log("frame {} value {}", frame, 3.5f);
        benchmark::DoNotOptimize(frame);
        // The switch is read again for every line, as it would be between the game's own calls.
        benchmark::ClobberMemory();
        ++frame;
    }
    Log::setEnabled(true);
    if (!Log::capture().lines().empty()) {
        state.SkipWithError("a line got through the off switch");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogLineSwitchedOff);

}  // namespace
}  // namespace platform
