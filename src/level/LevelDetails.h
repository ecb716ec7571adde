#pragma once

#include <vector>

#include "level/ObjectiveTasks.h"

// A level's objectives, as the briefing holds them.
struct LevelDetails {
    int levelNo = 0;
    std::vector<ObjectiveTasks> objectiveTasks;
};
