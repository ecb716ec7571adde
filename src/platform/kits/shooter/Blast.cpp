/*
 * Spends the whole blast in start(): it finds the colliders in reach, pushes each body once, hands
 * each receiver the damage once, and raises the noise at the end. deliver() settles who takes a
 * hit and reports it back, and start() collects those answers to keep later colliders of the same
 * receiver from being hurt again.
 */
#include "platform/kits/shooter/Blast.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/Damage.h"
#include "platform/kits/shooter/LocationDamage.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Without a list nobody counts as already hit, which suits a caller that delivers a single hit.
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
    DamageTarget target = Damage::find(hit);
    // A blast hurts the whole character, once, whichever part it reached first: no part's multiplier.
    if (target.receiver == DamageReceiver::Location) {
        // The swap has to come before the check against taken, since the list then holds
        // characters and not their parts. An arm and a leg both lead to the same character, so the
        // second one returns nullptr.
        target = {DamageReceiver::Character, static_cast<LocationDamage*>(target.behaviour)->owner()};
    }
    if (!target || already(taken, target.behaviour)) {
        return nullptr;
    }
    DamageContext context;
    context.attackerPosition = source.transform().position();
    context.attacker = &source;
    context.isExplosion = true;
    Damage::apply(target, amount, context);
    return target.behaviour;
}

void Blast::start() {
    GameObject& self = gameObject();
    const Vector3 centre = self.transform().position();
    // The removal is scheduled before the work begins, with a negative lifetime counted as zero.
    if (self.world() != nullptr) {
        self.world()->destroy(self, std::max(lifetime, 0.0f));
    }
    // Both lists are used only to compare addresses; what they point to is not read through them.
    std::vector<Behaviour*> taken;
    std::vector<Rigidbody*> pushed;
    // Taken before any damage: a barrel set off here makes its own blast, which must not change this list.
    const std::vector<Ref<Collider>> reached = Physics::overlapSphere(centre, radius, layerMask);
    for (const Ref<Collider>& collider : reached) {
        Collider* part = collider.get();
        // Damage dealt earlier in this loop may have removed a collider from the world, so each
        // reference is looked up when its turn comes.
        if (part == nullptr) {
            continue;
        }
        // Several colliders can belong to one body, which would otherwise be pushed once for each
        // of them. The push comes before the damage, so it is given before a receiver can react.
        if (Rigidbody* body = part->attachedRigidbody();
            body != nullptr && std::find(pushed.begin(), pushed.end(), body) == pushed.end()) {
            pushed.push_back(body);
            body->addExplosionForce(force, centre, radius, upwardsModifier);
        }
        // The amount does not fall with distance: at the defaults a target at the edge, 4 units
        // away, is dealt 100 just like one at the centre.
        if (Behaviour* took = deliver(part->gameObject(), damage, self, &taken)) {
            taken.push_back(took);
        }
    }
    // Raised once and even when nothing was in reach, over its own radius, which by default is far
    // wider than that of the damage.
    NPCRegistry::alert(centre, noiseRadius);
}

}  // namespace platform
