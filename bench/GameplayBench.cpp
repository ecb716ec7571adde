// One frame of the gameplay scene during play: every behaviour of the level, its clocks, read-outs and
// notification, with logging on as the game runs it.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "level/BW_Timer.h"
#include "level/EnemyCounter.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

// Times whole engine frames of the real gameplay scene once it has been driven into its task
// phase. The setup loads the level, plays through the briefing and reports the kills, and refuses
// to go on unless the countdown is running. The store, the log and the data assets are
// process-wide, so they are set up before the engine and put back after it is destroyed. After the
// timed loop the controller and the captured log are checked, so that a level that ended early
// gives an error instead of a figure.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Level 3 through its briefing into play and on to its task phase: the enemies down, the countdown running.
bool enterTaskPhase(platform::Engine& engine) {
    platform::Prefs::setInt("LevelNumber", 3);
    if (!engine.scenes().readBuildSettings() || !engine.scenes().loadNow("gameplay")) {
        return false;
    }
    for (int frame = 0; frame < 300; ++frame) {
        engine.runFrame(kFrameSeconds);
    }
    GamePlayUIControllerModified::share.call(&GamePlayUIControllerModified::ObjectstartBtnClikck);
    for (int kill = 0; kill < 4; ++kill) {
        EnemyCounter::_instance.call(&EnemyCounter::EnemyDec);
    }
    Timer* countdown = Timer::_instance.get();
    if (countdown == nullptr || countdown->stop || BW_Timer::isTimerPaused) {
        return false;
    }
    countdown->timeLeft = 1e7f;  // a task phase that lasts the whole measurement
    // The level's soldiers are still about (the kills were only counted): the player must outlive them.
    auto* player = engine.world().findObjectOfType<platform::FPSPlayer>();
    if (player == nullptr) {
        return false;
    }
    player->hitPoints = 1e30f;
    engine.runFrame(kFrameSeconds);
    return true;
}

void BM_GameplayFrame(benchmark::State& state) {
    BenchGame game;
    if (!game.ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        platform::Engine engine(STRIKEFORCE_ASSET_DIR);
        if (!enterTaskPhase(engine)) {
            state.SkipWithError("play did not start");
        } else {
            platform::Log::capture().clear();
            for (auto _ : state) {
                engine.runFrame(kFrameSeconds);
            }
            const GamePlayUIControllerModified* controller = GamePlayUIControllerModified::share.get();
            if (controller == nullptr || controller->LevelFaill ||
                platform::Log::capture().count("time left is") == 0) {
                state.SkipWithError("the level left play while measured");
            }
        }
    }
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
