// The demo bot playing a level: how many seconds of game time a second of wall time covers while it plays
// (frames back to back, headless), and what its own looking and deciding costs a frame beside the frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "BenchGame.h"
#include "bot/AutoplayRange.h"
#include "bot/BotSettings.h"
#include "bot/DemoBot.h"
#include "level/GamePlayUIControllerModified.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSource.h"
#include "platform/log/Log.h"

namespace {

// The bot as the engine's input source, its every frame's turn timed.
class TimedBot : public platform::InputSource {
  public:
    explicit TimedBot(std::unique_ptr<DemoBot> bot) : bot_(std::move(bot)) {}

    void feed(platform::InputState& frame) override {
        const auto start = std::chrono::steady_clock::now();
        bot_->feed(frame);
        seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void afterSample() override { bot_->afterSample(); }

    [[nodiscard]] DemoBot& bot() { return *bot_; }
    [[nodiscard]] double seconds() const { return seconds_; }

  private:
    std::unique_ptr<DemoBot> bot_;
    double seconds_ = 0;
};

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
        bot_ = &engine_.input().addSource(std::make_unique<TimedBot>(std::move(bot)));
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
    [[nodiscard]] double frameSeconds() const { return frameSeconds_; }
    [[nodiscard]] double botSeconds() const { return bot_->seconds(); }

  private:
    BenchGame game_;
    platform::Engine engine_;
    std::ostringstream out_;
    TimedBot* bot_ = nullptr;  // owned by the engine's input
    double frameSeconds_ = 1.0 / 60;
};

// Each iteration one whole level, from the briefing's close to its results, the bot playing.
void BM_BotPlaysLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    constexpr int kFrameLimit = 60 * 600;
    double gameSeconds = 0;
    double botSeconds = 0;
    int frames = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto play = std::make_unique<BotAtPlay>(level);
        if (!play->ok()) {
            state.SkipWithError("no level to play");
            break;
        }
        state.ResumeTiming();
        int levelFrames = 0;
        while (!play->levelOver() && levelFrames < kFrameLimit) {
            play->frame();
            ++levelFrames;
        }
        state.PauseTiming();
        frames += levelFrames;
        gameSeconds += levelFrames * play->frameSeconds();
        botSeconds += play->botSeconds();
        won += play->won() ? 1 : 0;
        play.reset();
        platform::Log::capture().clear();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
    // Per frame, over the whole level: the bot's own part (timed around its turn), and the frame it is in.
    state.counters["bot_us_per_frame"] = frames > 0 ? botSeconds * 1e6 / frames : 0;
    state.counters["frame_s"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
