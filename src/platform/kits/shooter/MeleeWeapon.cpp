/*
 * Casts one ray per permitted strike and hands what it meets to the shared damage code, together
 * with who struck and from where. A direct call and the melee message both end in Strike(), so
 * they share one time gate.
 */
#include "platform/kits/shooter/MeleeWeapon.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kits/shooter/Damage.h"
#include "platform/kits/shooter/WeaponBehavior.h"

namespace platform {

REGISTER_TYPE(MeleeWeapon) {
    type.field("damage", &MeleeWeapon::damage)
        .field("range", &MeleeWeapon::range)
        .field("interval", &MeleeWeapon::interval)
        .field("layers", &MeleeWeapon::layers)
        .field("cameraObject", &MeleeWeapon::cameraObject)
        .field("strikes", &MeleeWeapon::strikes)
        .field("lastHit", &MeleeWeapon::lastHit)
        .operation("Strike", &MeleeWeapon::Strike)
        .operation("melee", &MeleeWeapon::melee);
}

bool MeleeWeapon::Strike() {
    if (Time::time() < nextStrikeTime_) {
        return false;
    }
    // The wait starts before the ray is cast, so a miss costs as much as a hit: with an interval
    // of 0.6, a strike at 10.0 blocks the next until 10.6. The strikes count includes misses too.
    nextStrikeTime_ = Time::time() + interval;
    ++strikes;
    const Transform& eye = WeaponBehavior::eyeOf(cameraObject.get(), *this);
    const Vector3 origin = eye.position();
    const Vector3 direction = eye.forward();
    const auto hit = WeaponBehavior::firstSolidHit(origin, direction, range, layers, transform().root());
    if (!hit) {
        return false;
    }
    // A miss returns earlier, so this keeps the last object met.
    lastHit = hit->gameObject;
    DamageContext context;
    context.attackDirection = direction;
    context.attackerPosition = origin;
    // The attacker is the top object of the weapon's hierarchy, not the weapon itself.
    context.attacker = &transform().root().gameObject();
    context.isPlayer = true;
    context.hitBody = hit->rigidbody;
    Damage::apply(*hit->gameObject.get(), damage, context);
    return true;
}

}  // namespace platform
