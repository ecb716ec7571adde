#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A button's bomb placer: the placing sound and the controller's "Place" trigger; the controller's
// animation does the rest.
class RemoteControle : public platform::Behaviour {
  public:
    platform::Ref<platform::AudioSource> fireAudioSource;
    platform::AudioClip placeSound;
    platform::ObjectRef Fire_2Btn;
    platform::ObjectRef _remotControle;  // carries the animation controller
    platform::Ref<platform::Animator> _Animator;
    platform::ObjectRef handbomb;
    platform::ObjectRef bombposition;
    std::string bombprefab;
    platform::ObjectRef bombInstance;

    void start() override;

    void placebomb();
};
