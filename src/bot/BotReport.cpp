/*
 * Follows the level in play by polling the game's controller and turns each play into a result.
 * observe moves between three states: no level, a level running, and a level won whose stars are
 * still awaited. The counters are taken at the moment of the end, while finish stores the result
 * and writes its line to the output and the log. The summary is counted from those stored results.
 */
#include "bot/BotReport.h"

#include <fmt/format.h>

#include <cmath>

#include "level/BW_Timer.h"
#include "level/EnemyCounter.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/ObjectiveTasks.h"
#include "platform/engine/Engine.h"
#include "platform/kits/effects/VictoryEffectsController.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// "01:05": a level's timer reads so.
std::string minutesAndSeconds(double seconds) {
    // Part seconds are dropped, and minutes run on past an hour: 65.9 reads 01:05 and 3700 reads
    // 61:40.
    const auto whole = static_cast<long long>(std::floor(seconds));
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::string_view outcomeName(BotReport::Outcome outcome) {
    switch (outcome) {
        case BotReport::Outcome::Won:
            return "won";
        case BotReport::Outcome::Lost:
            return "lost";
        case BotReport::Outcome::Left:
            return "left";
        case BotReport::Outcome::GivenUp:
            return "given up";
    }
    // Reached only by a value that is none of the named outcomes.
    return "?";
}

}  // namespace

void BotReport::observe(double gameSeconds) {
    const GamePlayUIControllerModified* controller = GamePlayUIControllerModified::share.get();
    if (!inLevel_) {
        // A level has started once its controller is there and has not ended yet.
        if (controller == nullptr || controller->LevelUpp || controller->LevelFaill) {
            return;
        }
        inLevel_ = true;
        awaitingStars_ = false;
        levelStartedAt_ = gameSeconds;
        current_ = {};
        // Read at the start and kept, so the result names the level that was begun even if the
        // prefs move on before it ends.
        current_.level = {Prefs::getInt(PrefKeys::Difficulty), Prefs::getInt(PrefKeys::LevelNumber)};
        // Subtracted when the counts are taken: 120 now and 150 at the end make 30 shots.
        shotsBefore_ = ObjectiveTasks::UsedBullets_Player;
        player_ = Engine::current().world().findObjectOfType<FPSPlayer>();
        lastHitPoints_ = player_ ? player_.get()->hitPoints : 0;
        return;
    }
    if (awaitingStars_) {
        const VictoryEffectsController* effects =
            controller != nullptr ? controller->mvfxController.get() : nullptr;
        // Zero stars means they are not given yet. If the effects or the controller are gone, none
        // will come, and the win is recorded with 0 stars rather than lost.
        if (effects == nullptr || effects->currentStars > 0) {
            current_.stars = effects != nullptr ? effects->currentStars : 0;
            finish(Outcome::Won);
        }
        return;
    }
    if (FPSPlayer* player = player_.get()) {
        // Only drops add up, and healing just moves the mark to measure from: 100, 70, 90, 60
        // makes 60 damage.
        if (player->hitPoints < lastHitPoints_) {
            current_.damageTaken += lastHitPoints_ - player->hitPoints;
        }
        lastHitPoints_ = player->hitPoints;
    }
    // The controller went away with no end seen. The counts are not taken here, so time, kills and
    // shots stay 0 in this line.
    if (controller == nullptr) {
        finish(Outcome::Left);
    } else if (controller->LevelFaill) {
        takeCounts();
        finish(Outcome::Lost);
    } else if (controller->LevelUpp) {
        // Taken before the wait for the stars, so that time spent on the results does not get into
        // them.
        takeCounts();
        awaitingStars_ = true;
    }
}

void BotReport::giveUp() {
    if (inLevel_) {
        // A level waiting for its stars is already won and counted, so giving up there only ends
        // the wait.
        if (!awaitingStars_) {
            takeCounts();
        }
        finish(awaitingStars_ ? Outcome::Won : Outcome::GivenUp);
    }
}

void BotReport::takeCounts() {
    // With no timer or enemy counter there, their figures keep the 0 they started with.
    if (const BW_Timer* timer = BW_Timer::instance.get()) {
        current_.secondsUsed = timer->timeCounter;
    }
    if (const EnemyCounter* counter = EnemyCounter::_instance.get()) {
        current_.kills = counter->TotalEnemies - counter->EnemiesLeft;
    }
    // The game's count runs on over the levels of a run.
    current_.shots = ObjectiveTasks::UsedBullets_Player - shotsBefore_;
}

void BotReport::finish(Outcome outcome) {
    // observe looks for a new level from its next call; after a win or loss, the controller's end
    // flag, while set, keeps the finished level from counting as new.
    inLevel_ = false;
    awaitingStars_ = false;
    current_.outcome = outcome;
    current_.coinsAfter = Prefs::getFloat(PrefKeys::TotalScore);
    results_.push_back(current_);
    const std::string text = line(current_);
    // Flushed line by line, so the results so far are out even if the run breaks off.
    out_ << text << '\n' << std::flush;
    Log::log("{}", text);
}

std::string BotReport::line(const LevelResult& result) {
    return fmt::format(
        "autoplay: {} {}: {}, {} stars, {} used, {} kills, {} shots, {:g} damage taken, {:g} coins",
        AutoplayRange::bandName(result.level.band), result.level.level, outcomeName(result.outcome),
        result.stars, minutesAndSeconds(result.secondsUsed), result.kills, result.shots,
        std::round(result.damageTaken), result.coinsAfter);
}

void BotReport::summarise(std::size_t asked, std::size_t wonOfAsked, double gameSeconds) {
    std::size_t won = 0;
    std::size_t lost = 0;
    std::size_t left = 0;
    std::size_t givenUp = 0;
    // Each play counts here, so a level lost once and then won adds to both figures, while
    // wonOfAsked is the caller's own count.
    for (const LevelResult& result : results_) {
        switch (result.outcome) {
            case Outcome::Won:
                ++won;
                break;
            case Outcome::Lost:
                ++lost;
                break;
            case Outcome::Left:
                ++left;
                break;
            case Outcome::GivenUp:
                ++givenUp;
                break;
        }
    }
    const std::string text = fmt::format(
        "autoplay: {} of {} levels won; {} played: {} won, {} lost, {} left, {} given up; {} of game time",
        wonOfAsked, asked, results_.size(), won, lost, left, givenUp, minutesAndSeconds(gameSeconds));
    out_ << text << '\n' << std::flush;
    Log::log("{}", text);
}
