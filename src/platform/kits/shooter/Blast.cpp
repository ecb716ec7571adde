#include "platform/kits/shooter/Blast.h"

#include <algorithm>
#include <any>
#include <span>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ValueTypes.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/ExplosiveObject.h"
#include "platform/kits/shooter/LocationDamage.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

const OperationInfo* damageOperation(const Behaviour& behaviour) {
    const TypeInfo* type = behaviour.type();
    if (type == nullptr) {
        return nullptr;
    }
    const OperationInfo* operation = type->operation("ApplyDamage");
    return operation != nullptr && operation->parameters.size() == 1 &&
                   operation->parameters[0] == floatType()
               ? operation
               : nullptr;
}

bool already(const std::vector<Behaviour*>* taken, const Behaviour* behaviour) {
    return taken != nullptr && std::find(taken->begin(), taken->end(), behaviour) != taken->end();
}

}  // namespace

REGISTER_TYPE(Blast) {
    type.field("radius", &Blast::radius)
        .field("damage", &Blast::damage)
        .field("force", &Blast::force)
        .field("upwardsModifier", &Blast::upwardsModifier)
        .field("lifetime", &Blast::lifetime)
        .field("noiseRadius", &Blast::noiseRadius)
        .field("layerMask", &Blast::layerMask);
}

Behaviour* Blast::deliver(GameObject& hit, float amount, GameObject& source,
                          const std::vector<Behaviour*>* taken) {
    const Vector3 centre = source.transform().position();
    for (Transform* at = &hit.transform(); at != nullptr; at = at->parent()) {
        GameObject& object = at->gameObject();
        // A blast hurts the whole character, once, whichever part it reached first: no part's multiplier.
        if (auto* part = object.getComponent<LocationDamage>()) {
            CharacterDamage* character = part->owner();
            if (character == nullptr || already(taken, character)) {
                return nullptr;
            }
            character->ApplyDamage(amount, Vector3::zero(), centre, source, false, true);
            return character;
        }
        if (auto* character = object.getComponent<CharacterDamage>()) {
            if (already(taken, character)) {
                return nullptr;
            }
            character->ApplyDamage(amount, Vector3::zero(), centre, source, false, true);
            return character;
        }
        if (auto* explosive = object.getComponent<ExplosiveObject>()) {
            if (already(taken, explosive)) {
                return nullptr;
            }
            explosive->ApplyDamage(amount);
            return explosive;
        }
        for (const auto& behaviour : object.components()) {
            if (const OperationInfo* operation = damageOperation(*behaviour)) {
                if (already(taken, behaviour.get())) {
                    return nullptr;
                }
                std::any argument = amount;
                operation->invoke(behaviour->type()->cast(*behaviour), std::span<std::any>(&argument, 1));
                return behaviour.get();
            }
        }
    }
    return nullptr;
}

void Blast::start() {
    GameObject& self = gameObject();
    const Vector3 centre = self.transform().position();
    if (self.world() != nullptr) {
        self.world()->destroy(self, std::max(lifetime, 0.0f));
    }
    std::vector<Behaviour*> taken;
    std::vector<Rigidbody*> pushed;
    // Taken before any damage: a barrel set off here makes its own blast, which must not change this list.
    const std::vector<Ref<Collider>> reached = Physics::overlapSphere(centre, radius, layerMask);
    for (const Ref<Collider>& collider : reached) {
        Collider* part = collider.get();
        if (part == nullptr) {
            continue;
        }
        if (Rigidbody* body = part->attachedRigidbody();
            body != nullptr && std::find(pushed.begin(), pushed.end(), body) == pushed.end()) {
            pushed.push_back(body);
            body->addExplosionForce(force, centre, radius, upwardsModifier);
        }
        if (Behaviour* took = deliver(part->gameObject(), damage, self, &taken)) {
            taken.push_back(took);
        }
    }
    NPCRegistry::alert(centre, noiseRadius);
}

}  // namespace platform
