/*
 * Burns a fuse down from the moment the object is enabled, then raises a noise, makes the
 * explosion from its template and destroys the grenade.
 */
#include "platform/kits/shooter/ThrownGrenade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/NPCRegistry.h"

namespace platform {

REGISTER_TYPE(ThrownGrenade) {
    type.field("fuse", &ThrownGrenade::fuse)
        .field("explosion", &ThrownGrenade::explosion)
        .field("noiseRadius", &ThrownGrenade::noiseRadius)
        .field("onActivated", &ThrownGrenade::onActivated)
        .field("fuseLeft", &ThrownGrenade::fuseLeft)
        .operation("Explode", &ThrownGrenade::Explode);
}

void ThrownGrenade::onEnable() {
    // Reset on each activation, so an object switched off and on again starts with a full fuse and
    // can explode again.
    fuseLeft = fuse;
    exploded_ = false;
    onActivated.invoke();
}

void ThrownGrenade::update() {
    fuseLeft -= Time::deltaTime();
    if (fuseLeft <= 0) {
        Explode();
    }
}

void ThrownGrenade::Explode() {
    // Explode() can also be called from outside, perhaps in the frame the fuse runs out; the flag
    // keeps that to one noise and one explosion.
    if (exploded_) {
        return;
    }
    exploded_ = true;
    const Vector3 at = transform().position();
    NPCRegistry::alert(at, noiseRadius);
    Engine::current().templates().instantiate(explosion, at, Quaternion::identity());
    Engine::current().world().destroy(gameObject());
}

}  // namespace platform
