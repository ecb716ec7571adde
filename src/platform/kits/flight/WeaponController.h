#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {

class WeaponLauncher;

// The flight kit's weapon controller: the craft's launchers, one of them current.
class WeaponController : public Behaviour {
  public:
    int currentWeapon = 0;
    std::vector<Ref<WeaponLauncher>> launchers;

    // Makes launcher index current and, when there is a launcher at that index, fires it.
    void LaunchWeapon(int index);

  private:
    bool reportedMissing_ = false;  // a misconfigured index is said once, not at every trigger pull
};

}  // namespace platform
