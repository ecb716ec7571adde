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
    const auto whole = static_cast<long long>(std::floor(seconds));
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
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
        levelStartedAt_ = gameSeconds;
        current_ = {};
        current_.level = {Prefs::getInt(PrefKeys::Difficulty), Prefs::getInt(PrefKeys::LevelNumber)};
        player_ = Engine::current().world().findObjectOfType<FPSPlayer>();
        lastHitPoints_ = player_ ? player_.get()->hitPoints : 0;
        return;
    }
    if (FPSPlayer* player = player_.get()) {
        if (player->hitPoints < lastHitPoints_) {
            current_.damageTaken += lastHitPoints_ - player->hitPoints;
        }
        lastHitPoints_ = player->hitPoints;
    }
    if (controller == nullptr) {
        finish(false, false);  // left for the menu before it ended
    } else if (controller->LevelUpp || controller->LevelFaill) {
        finish(controller->LevelUpp, false);
    }
}

void BotReport::giveUp() {
    if (inLevel_) {
        finish(false, true);
    }
}

void BotReport::finish(bool won, bool gaveUp) {
    inLevel_ = false;
    current_.won = won;
    current_.gaveUp = gaveUp;
    if (const BW_Timer* timer = BW_Timer::instance.get()) {
        current_.secondsUsed = timer->timeCounter;
    }
    if (const EnemyCounter* counter = EnemyCounter::_instance.get()) {
        current_.kills = counter->TotalEnemies - counter->EnemiesLeft;
    }
    current_.shots = ObjectiveTasks::UsedBullets_Player;
    if (const GamePlayUIControllerModified* controller = GamePlayUIControllerModified::share.get()) {
        if (const VictoryEffectsController* effects = controller->mvfxController.get();
            effects != nullptr && won) {
            current_.stars = effects->currentStars;
        }
    }
    current_.coinsAfter = Prefs::getFloat(PrefKeys::TotalScore);
    results_.push_back(current_);
    const std::string text = line(current_);
    out_ << text << '\n' << std::flush;
    Log::log("{}", text);
}

std::string BotReport::line(const LevelResult& result) {
    return fmt::format(
        "autoplay: {} {}: {}, {} stars, {} used, {} kills, {} shots, {:g} damage taken, {:g} coins",
        AutoplayRange::bandName(result.level.band), result.level.level,
        result.won ? "won" : (result.gaveUp ? "given up" : "lost"), result.stars,
        minutesAndSeconds(result.secondsUsed), result.kills, result.shots, std::round(result.damageTaken),
        result.coinsAfter);
}

void BotReport::summarise(std::size_t asked, double gameSeconds) {
    std::size_t won = 0;
    for (const LevelResult& result : results_) {
        won += result.won ? 1 : 0;
    }
    const std::string text =
        fmt::format("autoplay: {} of {} levels won ({} played, {} not won) in {} of game time", won, asked,
                    results_.size(), results_.size() - won, minutesAndSeconds(gameSeconds));
    out_ << text << '\n' << std::flush;
    Log::log("{}", text);
}
