/*
 * Fires from a template and keeps interval and reload as stored game times instead of counting
 * them down. There is no update: the first shoot() at or after reloadDone_ refills the load, and
 * until then ammo stays at zero.
 */
#include "platform/kits/flight/WeaponLauncher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kits/flight/Projectile.h"

namespace platform {

REGISTER_TYPE(WeaponLauncher) {
    type.field("projectile", &WeaponLauncher::projectile)
        .field("ammo", &WeaponLauncher::ammo)
        .field("ammoMax", &WeaponLauncher::ammoMax)
        .field("infiniteAmmo", &WeaponLauncher::infiniteAmmo)
        .field("fireInterval", &WeaponLauncher::fireInterval)
        .field("reloadTime", &WeaponLauncher::reloadTime)
        .field("muzzleOffset", &WeaponLauncher::muzzleOffset)
        .operation("shoot", &WeaponLauncher::shoot);
}

bool WeaponLauncher::shoot() {
    const double now = Time::time();
    // Has to precede the ammo test, so that the call which finds the reload over can also fire.
    if (reloading() && now >= reloadDone_) {
        reloadDone_ = -1;
        ammo = ammoMax;
    }
    if (now < nextShot_ || (!infiniteAmmo && ammo <= 0)) {
        return false;
    }
    GameObject* made = Runtime::templates().instantiate(projectile, transform().transformPoint(muzzleOffset),
                                                        transform().rotation());
    // Leaving here costs neither ammo nor interval, as both are charged further down.
    if (made == nullptr) {
        return false;  // the template said why
    }
    // The craft's own colliders are not targets.
    if (auto* flying = made->getComponent<Projectile>()) {
        // The topmost object is taken, so the projectile passes over colliders anywhere on the
        // craft.
        flying->owner = &transform().root().gameObject();
    }
    nextShot_ = now + fireInterval;
    // A last shot at time 10 with the default timings sets nextShot_ to 10.5 and reloadDone_ to
    // 13.
    if (!infiniteAmmo && --ammo <= 0) {
        reloadDone_ = now + reloadTime;
    }
    return true;
}

}  // namespace platform
