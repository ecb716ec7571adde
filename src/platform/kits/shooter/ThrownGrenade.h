#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneEvent.h"

namespace platform {

// A grenade in flight: a physics body whose fuse, once burnt down, leaves an explosion made from its
// template where the grenade lies. Becoming active is when it counts as spent, which the game hears of.
class ThrownGrenade : public Behaviour {
  public:
    float fuse = 3;  // seconds
    std::string explosion;
    float noiseRadius = 60;
    SceneEvent<> onActivated;
    float fuseLeft = 0;

    void onEnable() override;
    void update() override;

    // Goes off now.
    void Explode();

  private:
    bool exploded_ = false;
};

}  // namespace platform
