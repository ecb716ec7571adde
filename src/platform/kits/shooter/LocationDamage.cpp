#include "platform/kits/shooter/LocationDamage.h"

#include "platform/core/TypeRegistry.h"
#include "platform/kits/shooter/CharacterDamage.h"

namespace platform {

REGISTER_TYPE(LocationDamage) {
    type.field("character", &LocationDamage::character)
        .field("damageMultiplier", &LocationDamage::damageMultiplier)
        .field("headShot", &LocationDamage::headShot);
}

void LocationDamage::ApplyDamage(float damage, Vector3 attackDirection, Vector3 attackerPosition,
                                 Ref<GameObject> attacker, bool isPlayer, bool isExplosion) {
    character.call(&CharacterDamage::ApplyDamage, damage * damageMultiplier, attackDirection,
                   attackerPosition, attacker, isPlayer, isExplosion, Ref<Rigidbody>{}, 0.0f);
}

}  // namespace platform
