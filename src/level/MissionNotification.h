#pragma once

#include <string>

// What the countdown's panel does when a notification shows.
enum class TimerPanelChange { Unchanged, Show, Hide };

// One row of the in-play notifications: for a level (and, where a level has several phases, for how many
// tasks are left once the enemies are down), the text, whether a fresh countdown starts, and the countdown's
// panel.
struct MissionNotification {
    int level = 0;
    int taskLeft = -1;          // -1: whatever is left
    bool afterEnemies = false;  // only once every enemy is down
    std::string text;
    bool countdown = false;
    TimerPanelChange timerPanel = TimerPanelChange::Unchanged;

    [[nodiscard]] bool matches(int levelNumber, int enemiesLeft, int tasksLeft) const {
        return level == levelNumber && (!afterEnemies || enemiesLeft == 0) &&
               (taskLeft < 0 || taskLeft == tasksLeft);
    }
};
