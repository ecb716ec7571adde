// The built levels, each by its number: the gameplay scene loaded with the level up to its first frame (its
// content placed and its navigation mesh built), and one frame of it in play with every soldier hunting the
// player. The heaviest is the one whose figures count.

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "level/GamePlayUIControllerModified.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/log/Log.h"
#include "platform/nav/Navigation.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_LoadGameplaySceneWithLevel(benchmark::State& state) {
    BenchGame game(static_cast<int>(state.range(0)));
    platform::Engine engine(STRIKEFORCE_ASSET_DIR);
    if (!game.ok() || !engine.scenes().readBuildSettings()) {
        state.SkipWithError("no game");
        return;
    }
    for (auto _ : state) {
        if (!engine.scenes().loadNow("gameplay")) {
            state.SkipWithError("the scene did not load");
            break;
        }
        engine.runFrame(kFrameSeconds);
        state.PauseTiming();
        if (engine.navigation().mesh() == nullptr) {
            state.SkipWithError("the level has no navigation mesh");
        }
        platform::Log::capture().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGameplaySceneWithLevel)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_FrameOfLevelInPlay(benchmark::State& state) {
    BenchGame game(static_cast<int>(state.range(0)));
    platform::Engine engine(STRIKEFORCE_ASSET_DIR);
    if (!game.ok() || !engine.scenes().readBuildSettings() || !engine.scenes().loadNow("gameplay")) {
        state.SkipWithError("no game");
        return;
    }
    engine.runFrame(kFrameSeconds);
    GamePlayUIControllerModified::share.call(&GamePlayUIControllerModified::ObjectstartBtnClikck);
    // Nobody dies: every soldier comes for the player and shoots, the whole measurement long.
    auto* player = engine.world().findObjectOfType<platform::FPSPlayer>();
    if (player == nullptr) {
        state.SkipWithError("no player");
        return;
    }
    player->hitPoints = 1e30f;
    for (platform::EnemySoldier* soldier : engine.world().findObjectsOfType<platform::EnemySoldier>()) {
        soldier->huntPlayer(true);
    }
    for (int frame = 0; frame < 600; ++frame) {
        engine.runFrame(kFrameSeconds);
    }
    platform::Log::capture().clear();
    for (auto _ : state) {
        engine.runFrame(kFrameSeconds);
    }
    const GamePlayUIControllerModified* controller = GamePlayUIControllerModified::share.get();
    if (controller == nullptr || controller->LevelFaill || controller->LevelUpp) {
        state.SkipWithError("the level left play while measured");
    }
}
BENCHMARK(BM_FrameOfLevelInPlay)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

}  // namespace
