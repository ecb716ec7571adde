#pragma once

namespace platform {

// How a navigation mesh is cut from the level: the size of its cells and the agent it is made for.
struct NavMeshSettings {
    float cellSize = 0.3f;    // across, in world units
    float cellHeight = 0.2f;  // upwards
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;  // the highest step an agent takes
    float agentSlope = 45;    // the steepest walkable ground, in degrees

    // Why the settings cannot make a mesh, or empty when they can.
    [[nodiscard]] const char* fault() const;
};

}  // namespace platform
