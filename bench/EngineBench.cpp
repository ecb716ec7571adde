// What a frame of the engine costs per behaviour and per task, beside the bare virtual calls it is made of.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"

namespace platform {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The cheapest behaviour that still has to be called: its update only counts, so the call cannot be dropped
// and the count proves every behaviour ran once a frame.
class BenchCounter : public Behaviour {
  public:
    void update() override { ++updates; }

    std::uint64_t updates = 0;
};

// Owns one task that wakes every frame and does nothing else; it has no per-frame call of its own.
class BenchSleeper : public Behaviour {
  public:
    Task everyFrame() {
        for (;;) {
            ++resumes;
            co_await NextFrame{};
        }
    }

    std::uint64_t resumes = 0;
};

REGISTER_TYPE(BenchCounter) {}
REGISTER_TYPE(BenchSleeper) {
    type.task("everyFrame", &BenchSleeper::everyFrame);
}

std::vector<BenchCounter*> populate(Engine& engine, std::int64_t count) {
    std::vector<BenchCounter*> counters;
    counters.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        counters.push_back(
            &engine.world().create("Counter " + std::to_string(i)).addComponent<BenchCounter>());
    }
    // The first frame gives every behaviour its start and puts it on the update list.
    engine.runFrame(kFrameSeconds);
    return counters;
}

bool everyCounterAt(const std::vector<BenchCounter*>& counters, std::uint64_t expected) {
    for (const BenchCounter* counter : counters) {
        if (counter->updates != expected) {
            return false;
        }
    }
    return true;
}

void BM_FrameOfUpdates(benchmark::State& state) {
    Engine engine(std::filesystem::temp_directory_path());
    const std::vector<BenchCounter*> counters = populate(engine, state.range(0));
    std::uint64_t frames = 1;
    for (auto _ : state) {
        engine.runFrame(kFrameSeconds);
        ++frames;
    }
    if (!everyCounterAt(counters, frames)) {
        state.SkipWithError("a behaviour missed its update");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfUpdates)->Arg(10'000);

// The floor the frame is measured against: the same virtual calls on the same objects, with nothing around
// them.
void BM_PlainVirtualLoop(benchmark::State& state) {
    Engine engine(std::filesystem::temp_directory_path());
    const std::vector<BenchCounter*> counters = populate(engine, state.range(0));
    const std::vector<Behaviour*> behaviours(counters.begin(), counters.end());
    std::uint64_t frames = 1;
    for (auto _ : state) {
        for (Behaviour* behaviour : behaviours) {
            behaviour->update();
        }
        benchmark::ClobberMemory();
        ++frames;
    }
    if (!everyCounterAt(counters, frames)) {
        state.SkipWithError("a behaviour missed its update");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10'000);

// Whole frames in which the only work is resuming one next-frame task per object.
void BM_FrameOfTaskResumes(benchmark::State& state) {
    Engine engine(std::filesystem::temp_directory_path());
    std::vector<BenchSleeper*> sleepers;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        BenchSleeper& sleeper =
            engine.world().create("Sleeper " + std::to_string(i)).addComponent<BenchSleeper>();
        sleeper.startTask(sleeper.everyFrame());
        sleepers.push_back(&sleeper);
    }
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine.runFrame(kFrameSeconds);
        ++frames;
    }
    // Starting ran each body once up to its first wait.
    for (const BenchSleeper* sleeper : sleepers) {
        if (sleeper->resumes != frames + 1) {
            state.SkipWithError("a task missed a frame");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfTaskResumes)->Arg(10'000);

}  // namespace
}  // namespace platform
