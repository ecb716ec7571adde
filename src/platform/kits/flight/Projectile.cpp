/*
 * Flies by casting a ray over the stretch the projectile would cover this frame and moving it only
 * when nothing stopped the ray, so the hit test and the step share one length. A hit sets spent_,
 * hands out the damage, makes the effect and removes the object. The time limit is set once in
 * start() and runs apart from the flight.
 */
#include "platform/kits/flight/Projectile.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/Damage.h"
#include "platform/physics/Collider.h"

namespace platform {
namespace {

// Covers the craft and whatever hangs below it. With no craft nothing matches, so every collider
// then counts as a target.
bool partOf(const GameObject& object, const GameObject* craft) {
    return craft != nullptr && (&object == craft || object.transform().isChildOf(craft->transform()));
}

}  // namespace

REGISTER_TYPE(Projectile) {
    type.field("speed", &Projectile::speed)
        .field("damage", &Projectile::damage)
        .field("lifetime", &Projectile::lifetime)
        .field("impactEffect", &Projectile::impactEffect)
        .field("layerMask", &Projectile::layerMask)
        .field("owner", &Projectile::owner);
}

void Projectile::start() {
    Runtime::world().destroy(gameObject(), lifetime);
}

void Projectile::update() {
    const float step = speed * Time::deltaTime();
    // The negated test also turns away a NaN step, besides zero and negative ones. At speed 60 a
    // frame of 0.02 s sweeps 1.2 units.
    if (spent_ || !(step > 0)) {
        return;
    }
    const Vector3 from = transform().position();
    const Vector3 along = transform().forward();
    const GameObject* craft = owner.get();
    for (const RaycastHit& hit : Physics::raycastAll(from, along, step, layerMask)) {
        GameObject* struck = hit.gameObject.get();
        if (struck == nullptr || partOf(*struck, craft)) {
            continue;
        }
        // Set before the damage goes out, so a further update before the removal takes effect
        // neither hits nor moves again.
        spent_ = true;
        DamageContext context;
        context.attackDirection = along;
        context.attackerPosition = from;
        context.attacker = owner;
        Damage::apply(*struck, damage, context);
        if (!impactEffect.empty()) {
            Runtime::templates().instantiate(impactEffect, hit.point, Quaternion::identity());
        }
        Runtime::world().destroy(gameObject());
        return;
    }
    transform().setPosition(from + along * step);
}

}  // namespace platform
