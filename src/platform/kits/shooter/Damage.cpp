/*
 * Routes a hit from the struck object to whatever can take it. find() climbs the transform parents
 * and returns the first receiver with its kind; apply() on an object is find() followed by apply()
 * on that target, which calls the receiver's own ApplyDamage. The casts there rely on the kind
 * matching the behaviour's real class, so the two must be set together. A target holds a bare
 * pointer and is good only while that behaviour lives.
 */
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
        // The match has to be exact, because apply() hands over one argument holding a float; an
        // ApplyDamage with a longer parameter list is passed over.
        if (operation != nullptr && !operation->isStatic && operation->parameters.size() == 1 &&
            operation->parameters[0] == floatType()) {
            receiver = component.get();
            return operation;
        }
    }
    return nullptr;
}

}  // namespace

DamageTarget Damage::find(GameObject& hitObject) {
    for (Transform* at = &hitObject.transform(); at != nullptr; at = at->parent()) {
        GameObject& object = at->gameObject();
        // Nearness beats kind: an explosive on a child is chosen before a character on its parent.
        // On one object the location comes before the character, as it knows whether the part is a
        // head.
        if (auto* location = object.getComponent<LocationDamage>()) {
            return {DamageReceiver::Location, location};
        }
        if (auto* character = object.getComponent<CharacterDamage>()) {
            return {DamageReceiver::Character, character};
        }
        if (auto* explosive = object.getComponent<ExplosiveObject>()) {
            return {DamageReceiver::Explosive, explosive};
        }
        Behaviour* receiver = nullptr;
        // Tried last: ExplosiveObject also registers a one-float ApplyDamage and would otherwise
        // be reported as a plain operation.
        if (damageOperationOf(object, receiver) != nullptr) {
            return {DamageReceiver::Operation, receiver};
        }
    }
    return {};
}

DamageResult Damage::apply(GameObject& hitObject, float amount, const DamageContext& context) {
    // Checked before the search, while the object's name is at hand for the message; the overload
    // below turns such amounts away silently.
    if (!std::isfinite(amount)) {
        Log::error("Damage: an amount that is not a number, on \"{}\", is ignored", hitObject.name());
        return {};
    }
    return apply(find(hitObject), amount, context);
}

DamageResult Damage::apply(const DamageTarget& target, float amount, const DamageContext& context) {
    if (!target || !std::isfinite(amount)) {
        return {};
    }
    switch (target.receiver) {
        case DamageReceiver::Location: {
            auto& location = static_cast<LocationDamage&>(*target.behaviour);
            location.ApplyDamage(amount, context.attackDirection, context.attackerPosition, context.attacker,
                                 context.isPlayer, context.isExplosion);
            return {DamageReceiver::Location, location.headShot};
        }
        case DamageReceiver::Character:
            static_cast<CharacterDamage&>(*target.behaviour)
                .ApplyDamage(amount, context.attackDirection, context.attackerPosition, context.attacker,
                             context.isPlayer, context.isExplosion, context.hitBody, context.bodyForce);
            return {DamageReceiver::Character, false};
        case DamageReceiver::Explosive:
            static_cast<ExplosiveObject&>(*target.behaviour).ApplyDamage(amount);
            return {DamageReceiver::Explosive, false};
        case DamageReceiver::Operation: {
            Behaviour* receiver = target.behaviour;
            // The target carries only the behaviour, so the operation is looked up again by name.
            const OperationInfo* operation = receiver->type()->operation("ApplyDamage");
            if (operation == nullptr) {
                return {};
            }
            std::any argument(amount);
            // The span points at the local argument, which therefore has to outlive the call.
            operation->invoke(receiver->type()->cast(*receiver), std::span<std::any>(&argument, 1));
            return {DamageReceiver::Operation, false};
        }
        case DamageReceiver::None:
            break;
    }
    return {};
}

}  // namespace platform
