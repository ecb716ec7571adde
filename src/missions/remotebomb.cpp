/*
 * Sets up a planted bomb's trigger sphere and, on the detonate order, replaces the bomb by its
 * blast. The order starts a task that waits, makes the blast template where the bomb then is, and
 * removes the bomb. Entering the sphere only writes a log line.
 */
#include "missions/remotebomb.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace {

constexpr float kWarningRadius = 7;

}  // namespace

void remotebomb::awake() {
    WarningCollider = gameObject().getComponent<SphereCollider>();
    // Overwrites any radius set on the field beforehand, so the sphere is sized by the constant.
    radius = kWarningRadius;
    SphereCollider* warning = WarningCollider.get();
    if (warning == nullptr) {
        Log::error("remote bomb \"{}\": no sphere collider for its warning sphere", gameObject().id());
        return;
    }
    warning->setRadius(radius);
    warning->setIsTrigger(true);
}

void remotebomb::onTriggerEnter(Collider& other) {
    Log::log("other name =={}", other.gameObject().name());
}

void remotebomb::detonate() {
    startTask(explode(waitdetonate));
}

Task remotebomb::explode(float waittime) {
    co_await WaitForSeconds{waittime};
    // The position is read after the wait, so a bomb that has moved, or whose parent has, blasts
    // where it is now.
    Runtime::templates().instantiate(explosion, transform().position(), transform().rotation());
    Runtime::world().destroy(gameObject());
}

REGISTER_TYPE(remotebomb) {
    type.field("waitdetonate", &remotebomb::waitdetonate)
        .field("explosion", &remotebomb::explosion)
        .field("radius", &remotebomb::radius)
        .field("blastMask", &remotebomb::blastMask)
        .field("blastForce", &remotebomb::blastForce)
        .field("hitpoints", &remotebomb::hitpoints)
        .field("WarningCollider", &remotebomb::WarningCollider)
        .operation("detonate", &remotebomb::detonate)
        .task("explode", &remotebomb::explode);
}
