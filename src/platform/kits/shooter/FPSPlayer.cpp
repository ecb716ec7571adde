/*
 * Holds the player's health and crosshair state for other code to read and set; the one rule
 * enforced here is how healing is bounded.
 */
#include "platform/kits/shooter/FPSPlayer.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(FPSPlayer) {
    type.field("hitPoints", &FPSPlayer::hitPoints)
        .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .field("crosshairEnabled", &FPSPlayer::crosshairEnabled)
        .field("restarting", &FPSPlayer::restarting)
        .operation("HealPlayer", &FPSPlayer::HealPlayer)
        .operation("setCrosshairShown", &FPSPlayer::setCrosshairShown);
}

void FPSPlayer::HealPlayer(float amount, bool /*isHungryThirsty*/) {
    if (hitPoints < 1) {
        return;
    }
    // At 95 of 100, a heal of 10 ends at 100.
    hitPoints = std::min(hitPoints + amount, maximumHitPoints);
}

}  // namespace platform
