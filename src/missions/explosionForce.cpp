/*
 * Carries out a whole blast from start: it turns the object, books its removal, plays a sound,
 * then pushes, shatters and damages what a sphere query finds, and last alerts the enemies.
 * Nothing runs per frame; the object merely lives on until waitTime has passed. The sound is
 * chosen by playSound, which reorders explodeSounds so that a list of two or more does not give
 * the same slot's clip twice running.
 */
#include "missions/explosionForce.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/shatter/ExploderObject.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/LocationDamage.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

constexpr int kEnemyBodyLayer = 13;
constexpr float kUpwardsModifier = 3;

}  // namespace

void explosionForce::start() {
    transform().setEulerAngles(myrotation);
    myaudio = gameObject().getComponent<AudioSource>();
    Runtime::world().destroy(gameObject(), waitTime);
    playSound();

    const Vector3 centre = transform().position();
    // Written as a negated comparison so that a NaN radius fails it too, along with negative ones;
    // infinity is caught by isfinite. A bad reach also ends start before the alert, so no enemy
    // hears this blast.
    if (!(radius >= 0) || !std::isfinite(radius) || !centre.isFinite()) {
        Log::error("explosion \"{}\": radius {} or its position is not a finite reach; it touches nothing",
                   gameObject().id(), radius);
        return;
    }
    // Objects placed since the last physics step (this blast among them) are where the query looks.
    Physics::syncTransforms();
    for (const Ref<Collider>& reached : Physics::overlapSphere(centre, radius)) {
        Collider* collider = reached.get();
        if (collider == nullptr) {
            continue;  // gone with something an earlier one set off
        }
        GameObject& hit = collider->gameObject();
        if (auto* body = hit.getComponent<Rigidbody>()) {
            body->addExplosionForce(power, centre, radius, kUpwardsModifier, ForceMode::Force);
        }
        if (hit.compareTag("Exploder")) {
            if (auto* exploder = hit.getComponent<ExploderObject>()) {
                exploder->explode();
            } else {
                Log::error("explosion: \"{}\" is tagged Exploder but has no exploder object", hit.id());
            }
        }
        Log::log("hit.gameObject.tag =={}", hit.tag());
        // Damage depends on the layer of the object that owns the collider, while the push and the
        // shattering above apply on any layer.
        if (hit.layer() == kEnemyBodyLayer) {
            Log::log("lNO=={}", hit.layer());
            const Ref<GameObject> attacker(gameObject());
            // Either component may be the one that takes the damage, so each is looked for on its
            // own.
            if (auto* character = hit.getComponent<CharacterDamage>()) {
                character->ApplyDamage(damage, Vector3::zero(), centre, attacker, false, true, {}, 0);
            }
            if (auto* location = hit.getComponent<LocationDamage>()) {
                location->ApplyDamage(damage, Vector3::zero(), centre, attacker, false, true);
            }
        }
        Log::log("Remote controle =={}", hit.layer());
    }
    // Outside the loop, so the noise is made once, even when the query found nothing.
    NPCRegistry::alert(centre, noiseRadius);
}

void explosionForce::playSound() {
    AudioSource* source = myaudio.get();
    if (source == nullptr) {
        Log::error("explosion \"{}\": no audio source, so the blast is silent", gameObject().id());
        return;
    }
    // Slot 0 holds the last sound played and is never picked, so one needs two; a lone sound just plays.
    if (explodeSounds.size() < 2) {
        if (!explodeSounds.empty()) {
            source->clip = explodeSounds.front();
            source->play();
        }
        return;
    }
    Random& random = Runtime::random();
    const auto picked = static_cast<std::size_t>(random.range(1, static_cast<int>(explodeSounds.size())));
    // A copy, because the picked slot is overwritten below before slot 0 receives the clip.
    const AudioClip played = explodeSounds[picked];
    source->clip = played;
    // A random value of 0.5 gives a pitch of 0.95, so repeats of a clip differ slightly.
    source->setPitch(0.9f + 0.1f * random.value());
    source->play();
    // Swaps the played clip into slot 0, out of reach of the next pick: from A, B, C with slot 2
    // picked, the list becomes C, B, A.
    explodeSounds[picked] = explodeSounds[0];
    explodeSounds[0] = played;
}

REGISTER_TYPE(explosionForce) {
    type.field("radius", &explosionForce::radius)
        .field("power", &explosionForce::power)
        .field("waitTime", &explosionForce::waitTime)
        .field("damage", &explosionForce::damage)
        .field("myaudio", &explosionForce::myaudio)
        .field("explodeSounds", &explosionForce::explodeSounds)
        .field("myrotation", &explosionForce::myrotation)
        .field("noiseRadius", &explosionForce::noiseRadius);
}
