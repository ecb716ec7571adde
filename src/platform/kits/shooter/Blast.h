#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

class GameObject;

// The blast of a spent barrel: when it appears it damages whatever can take damage within its radius (a
// character once, however many of its parts are in reach), pushes the bodies there away, makes a noise the
// soldiers around hear, and goes after its lifetime. Other explosives caught in it go off in their turn.
class Blast : public Behaviour {
  public:
    float radius = 4;
    float damage = 100;
    float force = 400;
    float upwardsModifier = 1;
    float lifetime = 1;
    float noiseRadius = 30;
    int layerMask = ~0;

    void start() override;

    // Hands a blast's hit to what takes it on the object or its nearest ancestor that can: a body part's
    // character, a character, an explosive, or any behaviour with an operation "ApplyDamage" of one amount.
    // Returns the behaviour that took it (nullptr for none); a behaviour already in `taken` is left alone.
    static Behaviour* deliver(GameObject& hit, float amount, GameObject& source,
                              const std::vector<Behaviour*>* taken = nullptr);
};

}  // namespace platform
