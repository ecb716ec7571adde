#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// The shooter kit's player: hit points and their maximum, healing, whether the crosshair shows, and
// whether the level is being restarted after a death.
class FPSPlayer : public Behaviour {
  public:
    float hitPoints = 100;
    float maximumHitPoints = 100;
    bool crosshairEnabled = true;
    bool restarting = false;

    // Raises hit points by amount, up to the maximum; a player below 1 hit point is beyond healing. The
    // flag says the heal comes from food or drink rather than a health box (it heals the same).
    void HealPlayer(float amount, bool isHungryThirsty = false);
    void setCrosshairShown(bool shown) { crosshairEnabled = shown; }
    // Lowers hit points by a hit's damage, not below 0; damage that is not a finite number, or negative, is
    // refused with one error line.
    void ApplyDamage(float damage);
};

}  // namespace platform
