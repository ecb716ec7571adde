#include "platform/kits/shooter/FPSPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

REGISTER_TYPE(FPSPlayer) {
    type.field("hitPoints", &FPSPlayer::hitPoints)
        .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .field("crosshairEnabled", &FPSPlayer::crosshairEnabled)
        .field("restarting", &FPSPlayer::restarting)
        .operation("HealPlayer", &FPSPlayer::HealPlayer)
        .operation("ApplyDamage", &FPSPlayer::ApplyDamage)
        .operation("setCrosshairShown", &FPSPlayer::setCrosshairShown);
}

void FPSPlayer::HealPlayer(float amount, bool /*isHungryThirsty*/) {
    if (hitPoints < 1) {
        return;
    }
    hitPoints = std::min(hitPoints + amount, maximumHitPoints);
}

void FPSPlayer::ApplyDamage(float damage) {
    if (!std::isfinite(damage) || damage < 0) {
        Log::error("player \"{}\": damage {} refused: it must be a finite number, 0 or more",
                   gameObject().id(), damage);
        return;
    }
    hitPoints = std::max(hitPoints - damage, 0.0f);
}

}  // namespace platform
