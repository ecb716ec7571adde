#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionListener.h"

// The escape helicopter: when the player climbs in (enters its trigger), the rotors turn, the engine starts
// and the escape counts as one task. It is boarded once.
class Helicopter : public platform::Behaviour, public platform::CollisionListener {
  public:
    platform::Ref<platform::AudioSource> Heli;  // engine sound, the own object's source
    platform::ObjectRef LargePropelar;          // main rotor, its RotateAround off until boarding
    platform::ObjectRef SmallPropelar;          // tail rotor, likewise
    platform::ObjectRef PointArrow;             // shows the player the way here
    bool playonce = false;                      // boarded

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

    void StartHeli();
};
