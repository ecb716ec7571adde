#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class CharacterDamage;
class GameObject;

// The shooter kit's hit-location damage: a body part's collider passes a hit on to its character, scaled
// by the part's multiplier (a head counts as a head shot). Without a character set, the nearest one above
// the part takes the hit.
class LocationDamage : public Behaviour {
  public:
    Ref<CharacterDamage> character;
    float damageMultiplier = 1;
    bool headShot = false;

    void ApplyDamage(float damage, Vector3 dir, Vector3 pos, Ref<GameObject> attacker, bool isPlayer,
                     bool isExplosion);
    [[nodiscard]] CharacterDamage* owner() const;
};

}  // namespace platform
