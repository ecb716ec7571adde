#pragma once

#include "platform/core/Behaviour.h"
#include "platform/nav/NavMeshSettings.h"

namespace platform {

// A scene's navigation mesh: built, once the scene's objects are all made, from the solid colliders that no
// rigid body carries, on the layers of its mask. The engine keeps one mesh at a time; the latest surface's.
class NavMeshSurface : public Behaviour {
  public:
    NavMeshSettings settings;
    int layerMask = ~0;

    void onEnable() override;
    void start() override;
    void onDisable() override;
};

}  // namespace platform
