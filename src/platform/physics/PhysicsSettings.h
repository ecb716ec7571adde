#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace platform {

// Two layers whose colliders do not meet.
struct LayerPair {
    int first = 0;
    int second = 0;
};

// A scene's physics settings, taken when the object is created: the gravity and the pairs of layers that
// ignore each other. Layers not named meet.
class PhysicsSettings : public Behaviour {
  public:
    Vector3 gravity{0, -9.81f, 0};
    std::vector<LayerPair> ignoredLayers;

    void awake() override;
};

}  // namespace platform
