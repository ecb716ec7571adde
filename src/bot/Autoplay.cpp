/*
 * Boots a demo-bot run and hands out frame lengths until it ends. start() refuses bad settings, an
 * empty build order or a bot that won't configure before it touches the engine's input. After
 * that, step() and runToEnd() both go through nextFrame(), which is where the time limit and the
 * end of the run are noticed.
 */
#include "bot/Autoplay.h"

#include "bot/BotSettings.h"
#include "bot/DemoBot.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

using namespace platform;

std::unique_ptr<Autoplay> Autoplay::start(Engine& engine, const std::filesystem::path& assetDirectory,
                                          const AutoplayRange& range, std::ostream& out, std::string& why,
                                          bool acting) {
    auto settings = BotSettings::read(assetDirectory / "data" / "bot.json", why);
    if (!settings) {
        return nullptr;
    }
    if (engine.scenes().buildOrder().empty()) {
        why = "the build order holds no scene to start in";
        return nullptr;
    }
    // Copied out first, because the settings are moved into the bot below and must not be read
    // afterwards.
    const double frameSeconds = settings->frameSeconds;
    const double runLimit = settings->runSecondsLimit;
    const LocalDateTime clock = settings->clock;
    auto bot = std::make_unique<DemoBot>(engine, range, std::move(*settings), out);
    if (!bot->configure(why)) {
        return nullptr;
    }
    bot->setActing(acting);
    Device::setLocalClock(clock);
    // The engine's input takes ownership here; the run keeps only this reference, so it must not
    // outlive that input source.
    DemoBot& added = engine.input().addSource(std::move(bot));
    Log::log("autoplay: {} levels to play", range.levels().size());
    if (!engine.scenes().loadNow(engine.scenes().buildOrder().front())) {
        why = "the first scene could not be loaded";
        return nullptr;
    }
    return std::unique_ptr<Autoplay>(new Autoplay(engine, added, frameSeconds, runLimit));
}

std::optional<double> Autoplay::nextFrame() {
    // Checked before the finished test, so a bot stopped by the limit can be summarised in this
    // same call.
    if (!bot_.finished() && Time::realtimeSinceStartup() >= runSecondsLimit_) {
        Log::error("autoplay: the run is not over after {} s of game time; it ends here", runSecondsLimit_);
        bot_.stop();
    }
    if (bot_.finished()) {
        bot_.summarise();
        return std::nullopt;
    }
    // A replay's lengths can run out while the bot is unfinished; no summary is written on that
    // path, and stop() still can.
    return lengths_ ? lengths_() : std::optional<double>(frameSeconds_);
}

bool Autoplay::step() {
    const std::optional<double> seconds = nextFrame();
    if (!seconds) {
        return false;
    }
    engine_.runFrame(*seconds);
    return true;
}

void Autoplay::stop() {
    if (!bot_.finished()) {
        Log::log("autoplay: stopped from outside");
        bot_.stop();
    }
    bot_.summarise();
}

bool Autoplay::finished() const {
    return bot_.finished();
}

int Autoplay::runToEnd() {
    while (step()) {
    }
    return exitCode();
}

int Autoplay::exitCode() const {
    return bot_.exitCode();
}
