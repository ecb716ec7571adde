#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace platform {

// One launcher of a craft: a load of projectiles fired no faster than its interval, reloaded a while after
// the last one has gone. Projectiles are made from a template and start at the muzzle, along the launcher's
// forward axis.
class WeaponLauncher : public Behaviour {
  public:
    std::string projectile;  // template name
    int ammo = 10;           // shots left in the load
    int ammoMax = 10;        // a full load
    bool infiniteAmmo = false;
    float fireInterval = 0.5f;  // least seconds between two shots
    float reloadTime = 3;       // seconds from the last shot of a load to a full one
    Vector3 muzzleOffset{0, 0, 2};

    // Fires when loaded and the interval is over; true when a projectile left.
    bool shoot();
    [[nodiscard]] bool reloading() const { return reloadDone_ >= 0; }

  private:
    double nextShot_ = 0;
    double reloadDone_ = -1;  // game time the load is full again; negative while not reloading
};

}  // namespace platform
