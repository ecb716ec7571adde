#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

// A blast, all in its first frame: a sound, a push on every body in reach, the shattering of mission
// vehicles, full damage to every enemy body part in reach, and a noise the enemies farther off hear.
class explosionForce : public platform::Behaviour {
  public:
    float radius = 5;
    float power = 200;
    float waitTime = 5;  // the explosion object's lifetime
    float damage = 150;
    platform::Ref<platform::AudioSource> myaudio;
    std::vector<platform::AudioClip> explodeSounds;
    platform::Vector3 myrotation;
    // The enemies within it hear the blast and come to look.
    float noiseRadius = 35;

    void start() override;

  private:
    void playSound();
};
