#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// The flight kit's weapon controller: the craft's launchers, one of them current.
class WeaponController : public Behaviour {
  public:
    int currentWeapon = 0;

    // Makes launcher index current and, when there is a launcher at that index, fires it.
    void LaunchWeapon(int index);
};

}  // namespace platform
