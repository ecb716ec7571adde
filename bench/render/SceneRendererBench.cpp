// What the 3D view costs for a level of a thousand boxes at 1280 × 720: the renderer's own CPU time per
// frame (gathering, uploading, GL calls), beside the floor of the same GL calls over an instance buffer built
// already, and the frames per second the software rasteriser reaches. Run it under a display
// (xvfb-run -a); without one it says so and measures nothing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/SceneRenderer.h"
#include "support/OffscreenGl.h"

namespace platform {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A yard of boxes in rows ahead of the camera, on the engine's own objects.
struct Level {
    Engine engine{STRIKEFORCE_ASSET_DIR};
    Camera* camera = nullptr;

    explicit Level(int boxes) {
        GameObject& eye = engine.world().create("eye");
        eye.transform().setPosition({0, 3, -10});
        eye.transform().setEulerAngles({10, 0, 0});
        camera = &eye.addComponent<Camera>();
        for (int i = 0; i < boxes; ++i) {
            GameObject& crate = engine.world().create("crate");
            crate.transform().setPosition(
                {static_cast<float>(i % 40) * 2 - 40, 0.5f, static_cast<float>(i / 40) * 3});
            crate.transform().setEulerAngles({0, static_cast<float>(i * 7 % 90), 0});
            auto& renderer = crate.addComponent<MeshRenderer>();
            renderer.color = {0.4f + static_cast<float>(i % 5) * 0.1f, 0.4f, 0.3f, 1};
        }
    }
};

std::unique_ptr<testing::OffscreenGl> context(benchmark::State& state) {
    auto gl = std::make_unique<testing::OffscreenGl>(kWidth, kHeight);
    if (!gl->ready()) {
        state.SkipWithError(("no GL context (run under xvfb-run -a): " + gl->why()).c_str());
        return nullptr;
    }
    return gl;
}

template <class Step>
void timeEach(benchmark::State& state, Step step) {
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        // The rasteriser's work is not the renderer's: it is finished outside the timed part.
        glFinish();
    }
}

void BM_SceneDrawThousandBoxes(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) {
        return;
    }
    Level level(static_cast<int>(state.range(0)));
    SceneRenderer renderer;
    renderer.draw(*level.camera, kWidth, kHeight);
    timeEach(state, [&] { renderer.draw(*level.camera, kWidth, kHeight); });
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["instances"] = static_cast<double>(renderer.stats().instances);
    renderer.release();
}
BENCHMARK(BM_SceneDrawThousandBoxes)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor: the same GL calls again, with the instance buffer as the last draw left it.
void BM_SceneGlCallsOnly(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) {
        return;
    }
    Level level(static_cast<int>(state.range(0)));
    SceneRenderer renderer;
    renderer.draw(*level.camera, kWidth, kHeight);
    timeEach(state, [&] { renderer.resubmit(); });
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    renderer.release();
}
BENCHMARK(BM_SceneGlCallsOnly)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Gathering alone, without GL: what walking the live renderers costs.
void BM_SceneGather(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    RenderList list;
    for (auto _ : state) {
        list.gather({0, 3, -10});
        benchmark::DoNotOptimize(list.instanceCount());
    }
}
BENCHMARK(BM_SceneGather)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Whole frames drawn and finished by the software rasteriser: frames per second.
void BM_SceneFramesSoftware(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) {
        return;
    }
    Level level(static_cast<int>(state.range(0)));
    SceneRenderer renderer;
    for (auto _ : state) {
        renderer.draw(*level.camera, kWidth, kHeight);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    renderer.release();
}
BENCHMARK(BM_SceneFramesSoftware)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform
