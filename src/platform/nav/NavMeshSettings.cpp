/*
 * Finds the first reason why a mesh cannot be cut with these settings.
 */
#include "platform/nav/NavMeshSettings.h"

#include <cmath>
#include <initializer_list>

namespace platform {

const char* NavMeshSettings::fault() const {
    // This comes first because NaN would pass every range test below: NaN <= 0 is false.
    for (const float value : {cellSize, cellHeight, agentRadius, agentHeight, agentClimb, agentSlope}) {
        if (!std::isfinite(value)) {
            return "a setting is not a finite number";
        }
    }
    if (cellSize <= 0 || cellHeight <= 0) {
        return "the cell size and height must be positive";
    }
    if (agentRadius < 0 || agentHeight <= 0 || agentClimb < 0) {
        return "the agent's height must be positive, its radius and climb not negative";
    }
    if (agentSlope < 0 || agentSlope >= 90) {
        return "the slope must lie from 0 to below 90 degrees";
    }
    return "";
}

}  // namespace platform
