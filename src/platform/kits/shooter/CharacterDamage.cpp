#include "platform/kits/shooter/CharacterDamage.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(CharacterDamage) {
    type.field("hitPoints", &CharacterDamage::hitPoints);
}

void CharacterDamage::ApplyDamage(float damage, Vector3 /*attackDirection*/, Vector3 /*attackerPosition*/,
                                  Ref<GameObject> /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                                  Ref<Rigidbody> /*hitBody*/, float /*bodyForce*/) {
    hitPoints -= damage;
}

}  // namespace platform
