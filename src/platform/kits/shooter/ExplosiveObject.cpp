/*
 * Wears down an explosive's hit points and sets it off once they run out. ApplyDamage() does all
 * of it in one call: it places the explosion template, fires onExplode and, if asked to, removes
 * the object.
 */
#include "platform/kits/shooter/ExplosiveObject.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

REGISTER_TYPE(ExplosiveObject) {
    type.field("hitPoints", &ExplosiveObject::hitPoints)
        .field("explosionTemplate", &ExplosiveObject::explosionTemplate)
        .field("removeWhenSpent", &ExplosiveObject::removeWhenSpent)
        .field("onExplode", &ExplosiveObject::onExplode)
        .operation("ApplyDamage", &ExplosiveObject::ApplyDamage)
        .operation("exploded", &ExplosiveObject::exploded);
}

void ExplosiveObject::ApplyDamage(float damage) {
    if (!std::isfinite(damage)) {
        Log::error("explosive \"{}\": damage {} refused: not a finite number", gameObject().id(), damage);
        return;
    }
    // Spent once: a barrel caught in its neighbour's blast, whose own blast reaches the neighbour again, is
    // not set off twice.
    if (exploded_) {
        return;
    }
    hitPoints -= damage;
    // Exactly 0 sets it off.
    if (hitPoints > 0) {
        return;
    }
    // Set before the template is made and the listeners run, so damage that comes back during
    // either is turned away above.
    exploded_ = true;
    GameObject& self = gameObject();
    if (!explosionTemplate.empty() && Runtime::running()) {
        Runtime::templates().instantiate(explosionTemplate, self.transform().position(),
                                         Quaternion::identity());
    }
    // Fired ahead of the removal, so listeners still find the object in its world.
    onExplode.invoke();
    if (removeWhenSpent && self.world() != nullptr) {
        self.world()->destroy(self);
    }
}

}  // namespace platform
