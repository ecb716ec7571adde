#include "missions/HaliHealth.h"

#include <cmath>

#include "level/EnemyCounter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace platform;

void HaliHealth::ApplyDamage(float damage) {
    if (!std::isfinite(damage)) {
        Log::error("helicopter \"{}\": damage {} ignored: not a finite number", gameObject().id(), damage);
        return;
    }
    // A wreck still in the world until the frame ends is not killed a second time by the blow's other hits.
    if (hitPoints < 0 || dead_) {
        return;
    }
    if (hitPoints - damage > 0) {
        hitPoints -= damage;
    } else {
        dead_ = true;
        EnemyCounter::_instance.call(&EnemyCounter::EnemyDec);
        // At once rather than on the next frame: the helicopter, and its delayed calls, are gone by then.
        if (nextSoldier) {
            NexSoldier();
        }
        if (auto* engine = gameObject().getComponent<AudioSource>()) {
            engine->setEnabled(false);
        }
        Runtime::templates().instantiate(Explision, transform().position(), transform().rotation());
        gameObject().setLayer(0);
        Runtime::world().destroy(gameObject());
    }
    Log::log("hitPoints === {}", hitPoints);
}

void HaliHealth::NexSoldier() {
    nextSoldier.call(&GameObject::setActive, true);
}

REGISTER_TYPE(HaliHealth) {
    type.field("hitPoints", &HaliHealth::hitPoints)
        .field("initialHitPoints", &HaliHealth::initialHitPoints)
        .field("Explision", &HaliHealth::Explision)
        .field("nextSoldier", &HaliHealth::nextSoldier)
        .operation("ApplyDamage", &HaliHealth::ApplyDamage)
        .operation("NexSoldier", &HaliHealth::NexSoldier);
}
