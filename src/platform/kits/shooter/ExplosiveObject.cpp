#include "platform/kits/shooter/ExplosiveObject.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(ExplosiveObject) {
    type.field("hitPoints", &ExplosiveObject::hitPoints)
        .operation("ApplyDamage", &ExplosiveObject::ApplyDamage);
}

void ExplosiveObject::ApplyDamage(float damage) {
    hitPoints -= damage;
}

}  // namespace platform
