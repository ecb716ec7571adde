#include "platform/kits/shooter/Damage.h"

#include <any>
#include <cmath>
#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/ValueTypes.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/ExplosiveObject.h"
#include "platform/kits/shooter/LocationDamage.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// The behaviour on the object whose type takes a plain amount of damage by name, with that operation.
const OperationInfo* damageOperationOf(const GameObject& object, Behaviour*& receiver) {
    for (const auto& component : object.components()) {
        const TypeInfo* type = component->type();
        if (type == nullptr || !component->isActiveAndEnabled()) {
            continue;
        }
        const OperationInfo* operation = type->operation("ApplyDamage");
        if (operation != nullptr && !operation->isStatic && operation->parameters.size() == 1 &&
            operation->parameters[0] == floatType()) {
            receiver = component.get();
            return operation;
        }
    }
    return nullptr;
}

}  // namespace

DamageResult Damage::apply(GameObject& hitObject, float amount, const DamageContext& context) {
    if (!std::isfinite(amount)) {
        Log::error("Damage: an amount that is not a number, on \"{}\", is ignored", hitObject.name());
        return {};
    }
    for (Transform* at = &hitObject.transform(); at != nullptr; at = at->parent()) {
        GameObject& object = at->gameObject();
        if (auto* location = object.getComponent<LocationDamage>()) {
            location->ApplyDamage(amount, context.attackDirection, context.attackerPosition, context.attacker,
                                  context.isPlayer, context.isExplosion);
            return {DamageReceiver::Location, location->headShot};
        }
        if (auto* character = object.getComponent<CharacterDamage>()) {
            character->ApplyDamage(amount, context.attackDirection, context.attackerPosition,
                                   context.attacker, context.isPlayer, context.isExplosion, context.hitBody,
                                   context.bodyForce);
            return {DamageReceiver::Character, false};
        }
        if (auto* explosive = object.getComponent<ExplosiveObject>()) {
            explosive->ApplyDamage(amount);
            return {DamageReceiver::Explosive, false};
        }
        Behaviour* receiver = nullptr;
        if (const OperationInfo* operation = damageOperationOf(object, receiver)) {
            std::any argument(amount);
            void* self = receiver->type()->cast(*receiver);
            operation->invoke(self, std::span<std::any>(&argument, 1));
            return {DamageReceiver::Operation, false};
        }
    }
    return {};
}

}  // namespace platform
