#include "platform/kits/flight/Projectile.h"

#include <algorithm>
#include <any>
#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/kits/shooter/LocationDamage.h"
#include "platform/physics/Collider.h"

namespace platform {
namespace {

bool partOf(const GameObject& object, const GameObject* craft) {
    return craft != nullptr && (&object == craft || object.transform().isChildOf(craft->transform()));
}

// A behaviour whose type takes damage as one number, called through the registry.
bool applyByOperation(GameObject& object, float amount) {
    for (const auto& component : object.components()) {
        const TypeInfo* type = component->type();
        const OperationInfo* operation = type != nullptr ? type->operation("ApplyDamage") : nullptr;
        if (operation == nullptr || operation->parameters.size() != 1 ||
            operation->parameters[0] != valueType<float>() || !type->cast) {
            continue;
        }
        std::any argument = amount;
        operation->invoke(type->cast(*component), std::span<std::any>(&argument, 1));
        return true;
    }
    return false;
}

bool applyOn(GameObject& object, float amount, Vector3 from, GameObject* attacker) {
    if (auto* location = object.getComponent<LocationDamage>()) {
        location->ApplyDamage(amount, object.transform().position() - from, from, attacker, false, false);
        return true;
    }
    if (auto* character = object.getComponent<CharacterDamage>()) {
        character->ApplyDamage(amount, object.transform().position() - from, from, attacker, false, false);
        return true;
    }
    if (applyByOperation(object, amount)) {
        return true;
    }
    // The player's hit points, while the player takes no hits of its own.
    if (auto* player = object.getComponent<FPSPlayer>()) {
        player->hitPoints = std::max(0.0f, player->hitPoints - amount);
        return true;
    }
    return false;
}

// On the object struck, or its nearest ancestor that takes damage.
void deliver(GameObject& struck, float amount, Vector3 from, GameObject* attacker) {
    for (GameObject* at = &struck; at != nullptr;
         at = at->transform().parent() != nullptr ? &at->transform().parent()->gameObject() : nullptr) {
        if (applyOn(*at, amount, from, attacker)) {
            return;
        }
    }
}

}  // namespace

REGISTER_TYPE(Projectile) {
    type.field("speed", &Projectile::speed)
        .field("damage", &Projectile::damage)
        .field("lifetime", &Projectile::lifetime)
        .field("impactEffect", &Projectile::impactEffect)
        .field("layerMask", &Projectile::layerMask)
        .field("owner", &Projectile::owner);
}

void Projectile::start() {
    Runtime::world().destroy(gameObject(), lifetime);
}

void Projectile::update() {
    const float step = speed * Time::deltaTime();
    if (spent_ || !(step > 0)) {
        return;
    }
    const Vector3 from = transform().position();
    const Vector3 along = transform().forward();
    const GameObject* craft = owner.get();
    for (const RaycastHit& hit : Physics::raycastAll(from, along, step, layerMask)) {
        GameObject* struck = hit.gameObject.get();
        if (struck == nullptr || partOf(*struck, craft)) {
            continue;
        }
        spent_ = true;
        deliver(*struck, damage, from, owner.get());
        if (!impactEffect.empty()) {
            Runtime::templates().instantiate(impactEffect, hit.point, Quaternion::identity());
        }
        Runtime::world().destroy(gameObject());
        return;
    }
    transform().setPosition(from + along * step);
}

}  // namespace platform
