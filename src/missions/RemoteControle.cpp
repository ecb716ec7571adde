/*
 * Plays a placing sound and sets an animation trigger on request. start() has to run first,
 * because it looks up the animator on the controlled object and replaces whatever _Animator held.
 */
#include "missions/RemoteControle.h"

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

using namespace platform;

void RemoteControle::start() {
    GameObject* controlled = _remotControle.get();
    // An empty _remotControle gives an empty animator, so the check below reports both that and an
    // object without one.
    _Animator = controlled != nullptr ? controlled->getComponent<Animator>() : nullptr;
    if (_Animator.empty()) {
        Log::error("RemoteControle \"{}\": no animation controller to place the bomb with",
                   gameObject().id());
    }
}

void RemoteControle::placebomb() {
    // The sound is optional: without a source the trigger is still set.
    if (AudioSource* source = fireAudioSource.get()) {
        source->clip = placeSound;
        // Varies the pitch between placements; a random value of 0.5 gives 0.95.
        source->setPitch(0.9f + 0.1f * Runtime::random().value());
        source->play();
    }
    _Animator.call(&Animator::setTrigger, std::string("Place"));
}

REGISTER_TYPE(RemoteControle) {
    type.field("fireAudioSource", &RemoteControle::fireAudioSource)
        .field("placeSound", &RemoteControle::placeSound)
        .field("Fire_2Btn", &RemoteControle::Fire_2Btn)
        .field("_remotControle", &RemoteControle::_remotControle)
        .field("_Animator", &RemoteControle::_Animator)
        .field("handbomb", &RemoteControle::handbomb)
        .field("bombposition", &RemoteControle::bombposition)
        .field("bombprefab", &RemoteControle::bombprefab)
        .field("bombInstance", &RemoteControle::bombInstance)
        .operation("placebomb", &RemoteControle::placebomb);
}
