/*
 * Throws a grenade on request, at most one per interval. A throw spends one from the count,
 * announces itself, then makes the grenade from its template ahead of the eye and gives it a
 * starting velocity.
 */
#include "platform/kits/shooter/GrenadeWeapon.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/WeaponBehavior.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

REGISTER_TYPE(GrenadeWeapon) {
    type.field("ammo", &GrenadeWeapon::ammo)
        .field("grenadeTemplate", &GrenadeWeapon::grenadeTemplate)
        .field("throwSpeed", &GrenadeWeapon::throwSpeed)
        .field("liftSpeed", &GrenadeWeapon::liftSpeed)
        .field("throwDistance", &GrenadeWeapon::throwDistance)
        .field("throwInterval", &GrenadeWeapon::throwInterval)
        .field("cameraObject", &GrenadeWeapon::cameraObject)
        .field("onThrowStart", &GrenadeWeapon::onThrowStart)
        .field("onEmpty", &GrenadeWeapon::onEmpty)
        .field("thrown", &GrenadeWeapon::thrown)
        .operation("Throw", &GrenadeWeapon::Throw)
        .operation("throwstuff", &GrenadeWeapon::throwstuff);
}

bool GrenadeWeapon::Throw() {
    if (Time::time() < nextThrowTime_) {
        return false;
    }
    // Set before the ammo check, so holding the throw with none left raises onEmpty once per
    // interval and not on every call.
    nextThrowTime_ = Time::time() + throwInterval;
    if (ammo <= 0) {
        onEmpty.invoke();
        return false;
    }
    // Both counts change before the event, so its listeners read the values after this throw.
    --ammo;
    ++thrown;
    onThrowStart.invoke();
    const Transform& eye = WeaponBehavior::eyeOf(cameraObject.get(), *this);
    const Vector3 ahead = eye.forward();
    GameObject* grenade = Engine::current().templates().instantiate(
        grenadeTemplate, eye.position() + ahead * throwDistance, eye.rotation());
    if (grenade == nullptr) {
        return false;  // the template said why
    }
    if (auto* body = grenade->getComponent<Rigidbody>()) {
        // The lift is along the world's up whatever the aim: with the defaults, a level throw
        // leaves at 14 ahead and 3 up, one straight up at 17.
        body->setVelocity(ahead * throwSpeed + Vector3::up() * liftSpeed);
    }
    return true;
}

}  // namespace platform
