/*
 * Runs the autoplay session from feed(), once per frame: the report observes the game first, a
 * level that has just ended is settled by levelOver(), and then either the screens or the fighter
 * drive the hands, which write the frame's input. next_, won_ and triesLeft_ carry progress
 * between levels, and finished_ ends play for good.
 */
#include "bot/DemoBot.h"

#include "platform/core/Time.h"
#include "platform/log/Log.h"

using namespace platform;

// The parameters are moved from, so later initialisers read the members instead; this needs range_
// and settings_ declared before triesLeft_ and finished_. An empty range starts out finished, so
// no level is looked up in it.
DemoBot::DemoBot(Engine& engine, AutoplayRange range, BotSettings settings, std::ostream& out)
    : range_(std::move(range)),
      settings_(std::move(settings)),
      eyes_(engine),
      report_(out),
      triesLeft_(settings_.retriesPerLevel),
      finished_(range_.levels().empty()) {}

bool DemoBot::configure(std::string& why) {
    // Stops at the first failure, so the reason given by the screens is not overwritten by the
    // fighter.
    return screens_.configure(settings_.screens, why) && fighter_.configure(settings_.fighter, why);
}

void DemoBot::feed(InputState& frame) {
    const double now = Time::realtimeSinceStartup();
    eyes_.beginFrame();
    report_.observe(now);
    // wasInLevel_ holds the previous frame's state, so this fires once, on the frame the level
    // ends.
    if (wasInLevel_ && !report_.inLevel()) {
        levelOver();
    }
    if (!finished_ && report_.inLevel() && report_.levelSeconds(now) > settings_.levelSecondsLimit) {
        Log::error("autoplay: the level is not over after {} s of game time; giving up",
                   settings_.levelSecondsLimit);
        stop();
    }
    if (!acting_) {
        // Kept as the acting bot keeps it, so that the watching one ends its levels at the same frames.
        if (!finished_) {
            wasInLevel_ = report_.inLevel();
        }
        return;
    }
    if (finished_) {
        // Input is still written after the end, so that no control stays held down.
        hands_.releaseAll();
        hands_.feed(frame);
        return;
    }
    wasInLevel_ = report_.inLevel();
    if (!report_.inLevel() || eyes_.scene() != settings_.playScene || screens_.screenUp(eyes_)) {
        // next_ is in range here: levelOver() sets finished_ when it reaches the end, and a
        // finished run has returned above.
        screens_.act(eyes_, hands_, range_.levels()[next_]);
    } else {
        // The level's first frame after the briefing, which the screens answered.
        if (!fighterBegun_) {
            fighterBegun_ = true;
            // Lets go of whatever the screens were pressing before the fighter takes over.
            hands_.releaseAll();
            fighter_.beginLevel(eyes_);
        }
        fighter_.act(eyes_, hands_);
    }
    hands_.feed(frame);
}

void DemoBot::levelOver() {
    wasInLevel_ = false;
    fighterBegun_ = false;
    hands_.releaseAll();
    // Needs the report to have stored the ended level's result already, which is why feed()
    // observes first.
    const BotReport::LevelResult& last = report_.results().back();
    const BotLevel& wanted = range_.levels()[next_];
    if (last.won() && last.level == wanted) {
        ++won_;
        ++next_;
        triesLeft_ = settings_.retriesPerLevel;
    } else if (!last.won() && last.level == wanted && triesLeft_-- <= 0) {
        // With 2 retries, the first two losses bring the count to 1 and then 0, and the third ends
        // the run here.
        Log::error("autoplay: {} {} was not won; the run ends", AutoplayRange::bandName(wanted.band),
                   wanted.level);
        finished_ = true;
    }
    // A level other than the one wanted (the game's own flow took the bot there) counts for nothing.
    if (next_ >= range_.levels().size()) {
        finished_ = true;
    }
}

void DemoBot::stop() {
    report_.giveUp();
    finished_ = true;
}

void DemoBot::summarise() {
    if (!summarised_) {
        summarised_ = true;
        report_.summarise(range_.levels().size(), won_, Time::realtimeSinceStartup());
    }
}

int DemoBot::exitCode() const {
    // An empty range also gives 0, since nothing was asked for and nothing won.
    return won_ == range_.levels().size() ? 0 : 1;
}
