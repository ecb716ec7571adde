// The demo bot playing a level: how many seconds of game time a second of wall time covers while it plays
// (frames back to back, headless), and what its own thinking costs a frame beside the frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "BenchGame.h"
#include "bot/AutoplayRange.h"
#include "bot/BotSettings.h"
#include "bot/DemoBot.h"
#include "level/GamePlayUIControllerModified.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"

namespace {

// The level in play after its briefing, the bot one of the engine's input sources.
class BotAtPlay {
  public:
    explicit BotAtPlay(int level) : game_(level), engine_(STRIKEFORCE_ASSET_DIR) {
        std::string why;
        auto range = AutoplayRange::parse(std::to_string(level), why);
        auto settings =
            BotSettings::read(std::filesystem::path(STRIKEFORCE_ASSET_DIR) / "data" / "bot.json", why);
        if (!game_.ok() || !range || !settings || !engine_.scenes().readBuildSettings() ||
            !engine_.scenes().loadNow(settings->playScene)) {
            return;
        }
        frameSeconds_ = settings->frameSeconds;
        auto bot = std::make_unique<DemoBot>(engine_, std::move(*range), std::move(*settings), out_);
        if (!bot->configure(why)) {
            return;
        }
        bot_ = &engine_.input().addSource(std::move(bot));
        engine_.runFrame(frameSeconds_);
        GamePlayUIControllerModified::share.call(&GamePlayUIControllerModified::ObjectstartBtnClikck);
    }

    [[nodiscard]] bool ok() const { return bot_ != nullptr; }
    // Won or lost: the results come next, which are the screens' and not the fight's.
    [[nodiscard]] static bool levelOver() {
        const GamePlayUIControllerModified* controller = GamePlayUIControllerModified::share.get();
        return controller == nullptr || controller->LevelUpp || controller->LevelFaill;
    }
    [[nodiscard]] static bool won() {
        const GamePlayUIControllerModified* controller = GamePlayUIControllerModified::share.get();
        return controller != nullptr && controller->LevelUpp;
    }
    void frame() { engine_.runFrame(frameSeconds_); }
    // Eight seconds on: the first soldiers are in sight and shooting.
    void intoTheFight() {
        for (int frame = 0; frame < 60 * 8 && !levelOver(); ++frame) {
            this->frame();
        }
    }
    [[nodiscard]] double frameSeconds() const { return frameSeconds_; }
    [[nodiscard]] DemoBot& bot() { return *bot_; }

  private:
    BenchGame game_;
    platform::Engine engine_;
    std::ostringstream out_;
    DemoBot* bot_ = nullptr;  // owned by the engine's input
    double frameSeconds_ = 1.0 / 60;
};

// Each iteration one whole level, from the briefing's close to its results, the bot playing.
void BM_BotPlaysLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    constexpr int kFrameLimit = 60 * 600;
    double gameSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto play = std::make_unique<BotAtPlay>(level);
        if (!play->ok()) {
            state.SkipWithError("no level to play");
            break;
        }
        state.ResumeTiming();
        int frames = 0;
        while (!play->levelOver() && frames < kFrameLimit) {
            play->frame();
            ++frames;
        }
        state.PauseTiming();
        gameSeconds += frames * play->frameSeconds();
        won += play->won() ? 1 : 0;
        play.reset();
        platform::Log::capture().clear();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The bot's look and decision of one frame, in the middle of the first fight, on a scratch snapshot; beside
// it, one whole frame at the same moment.
void BM_BotThinkingPerFrame(benchmark::State& state) {
    BotAtPlay play(static_cast<int>(state.range(0)));
    if (!play.ok()) {
        state.SkipWithError("no level to play");
        return;
    }
    play.intoTheFight();
    platform::InputState scratch;
    for (auto _ : state) {
        scratch.beginFrame();
        play.bot().feed(scratch);
    }
}
BENCHMARK(BM_BotThinkingPerFrame)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

void BM_FrameWithBotPlaying(benchmark::State& state) {
    BotAtPlay play(static_cast<int>(state.range(0)));
    if (!play.ok()) {
        state.SkipWithError("no level to play");
        return;
    }
    play.intoTheFight();
    for (auto _ : state) {
        play.frame();
    }
    if (play.levelOver()) {
        state.SkipWithError("the level ended while measured");
    }
}
// Twenty seconds of play, so that the level is still on when the measurement ends.
BENCHMARK(BM_FrameWithBotPlaying)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
