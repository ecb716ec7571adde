#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;
class Rigidbody;

// The shooter kit's character health: a soldier's (or any character's) hit points, and what taking a hit
// does. Hits reach it directly (explosions) or through a body part's location damage (shots).
class CharacterDamage : public Behaviour {
  public:
    float hitPoints = 100;

    // Takes damage from an attacker at attackerPosition looking along attackDirection; hitBody is the body
    // part struck (may be empty) and bodyForce the push given to it on death.
    void ApplyDamage(float damage, Vector3 attackDirection, Vector3 attackerPosition,
                     Ref<GameObject> attacker, bool isPlayer, bool isExplosion, Ref<Rigidbody> hitBody = {},
                     float bodyForce = 0);
    [[nodiscard]] bool dead() const { return hitPoints <= 0; }
};

}  // namespace platform
