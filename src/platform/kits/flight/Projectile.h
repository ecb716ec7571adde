#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

namespace platform {

class GameObject;

// A launcher's projectile: flies straight along its forward axis, and the first collider its path meets
// (other than its launcher's craft) takes its damage; then it is gone, leaving its impact effect there.
// Flight is swept by a ray each frame, so a fast projectile cannot pass through a thin target.
class Projectile : public Behaviour {
  public:
    float speed = 60;  // units per second
    float damage = 10;
    float lifetime = 5;        // seconds before one that met nothing is removed
    std::string impactEffect;  // template made where it hits; none when empty
    int layerMask = Physics::kDefaultRaycastLayers;
    Ref<GameObject> owner;  // the craft that fired it

    void start() override;
    void update() override;

  private:
    bool spent_ = false;
};

}  // namespace platform
