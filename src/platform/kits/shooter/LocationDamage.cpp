/*
 * Passes a hit on one body part up to the character that owns it, with the damage scaled on the
 * way.
 */
#include "platform/kits/shooter/LocationDamage.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kits/shooter/CharacterDamage.h"

namespace platform {

REGISTER_TYPE(LocationDamage) {
    type.field("character", &LocationDamage::character)
        .field("damageMultiplier", &LocationDamage::damageMultiplier)
        .field("headShot", &LocationDamage::headShot);
}

CharacterDamage* LocationDamage::owner() const {
    // Looked up afresh on every call, so a part without a set character follows its object when
    // that is moved under another one.
    if (CharacterDamage* set = character.get()) {
        return set;
    }
    return gameObject().getComponentInParent<CharacterDamage>();
}

void LocationDamage::ApplyDamage(float damage, Vector3 dir, Vector3 pos, Ref<GameObject> /*attacker*/,
                                 bool /*isPlayer*/, bool isExplosion) {
    CharacterDamage* hurt = owner();
    if (hurt == nullptr) {
        return;
    }
    // A hit of 40 with a multiplier of 2.5 arrives as 100; headShot goes along as a flag and
    // leaves that number alone.
    hurt->applyHit(damage * damageMultiplier, dir, pos, isExplosion, headShot, {}, 0.0f);
}

}  // namespace platform
