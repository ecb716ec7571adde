/*
 * Sets the gameplay scene up for the stored level. awake reads the level and shows it; start then
 * places the player, activates the level's content and hands the enemy and task totals to
 * EnemyCounter. Each per-level array is looked up separately, so one without an entry skips only
 * its own step.
 */
#include "level/playerPositionModified.h"

#include <string>

#include "level/EnemyCounter.h"
#include "level/PerLevel.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/DisplayNumber.h"
#include "progress/PrefKeys.h"

using namespace platform;

void playerPositionModified::awake() {
    // Kept 1-based, as perLevelEntry expects: level 3 reads entry 2 of each array.
    PlayerCurrentPosIndex = Prefs::getInt(PrefKeys::LevelNumber);
    if (Text* text = LevelNumber.get()) {
        text->text = platform::displayNumber(PlayerCurrentPosIndex);
    }
}

void playerPositionModified::start() {
    _playerweapons = Engine::current().world().findObjectOfType<PlayerWeapons>();
    // Must come before the copying below, because it sets the totals that the remaining counts
    // start from.
    PlayerPosintingMethod();
    if (EnemyCounter* counter = EnemyCounter::_instance.get()) {
        counter->EnemiesLeft = counter->TotalEnemies;
        counter->TaskLeft = counter->TaskTotal;
    }
}

void playerPositionModified::PlayerPosintingMethod() {
    const int level = PlayerCurrentPosIndex;
    if (const auto* start = perLevelEntry(PlayerPositions, level, "playerPositionModified.PlayerPositions")) {
        GameObject* point = start->get();
        GameObject* player = Player.get();
        // The player keeps its authored place if either reference is empty.
        if (point != nullptr && player != nullptr) {
            player->transform().setPosition(point->transform().position());
            player->transform().setEulerAngles(point->transform().eulerAngles());
        }
    }
    if (const auto* content = perLevelEntry(LevelScontent, level, "playerPositionModified.LevelScontent")) {
        content->call(&GameObject::setActive, true);
    }
    // Looked up after the player and content are handled, so a scene without a counter still gets
    // both.
    EnemyCounter* counter = EnemyCounter::_instance.get();
    if (counter == nullptr) {
        return;
    }
    // Without an entry the counter keeps the total it already had, and start counts down from
    // that.
    if (const int* enemies = perLevelEntry(levelEnemies, level, "playerPositionModified.levelEnemies")) {
        counter->TotalEnemies = *enemies;
    }
    if (const int* tasks = perLevelEntry(levelTasks, level, "playerPositionModified.levelTasks")) {
        counter->TaskTotal = *tasks;
    }
}

REGISTER_TYPE(playerPositionModified) {
    type.field("PlayerCurrentPosIndex", &playerPositionModified::PlayerCurrentPosIndex)
        .field("Player", &playerPositionModified::Player)
        .field("PlayerPositions", &playerPositionModified::PlayerPositions)
        .field("LevelScontent", &playerPositionModified::LevelScontent)
        .field("_playerweapons", &playerPositionModified::_playerweapons)
        .field("LevelNumber", &playerPositionModified::LevelNumber)
        .field("levelEnemies", &playerPositionModified::levelEnemies)
        .field("levelTasks", &playerPositionModified::levelTasks)
        .operation("PlayerPosintingMethod", &playerPositionModified::PlayerPosintingMethod);
}
