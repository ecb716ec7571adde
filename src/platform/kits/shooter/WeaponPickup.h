#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"

namespace platform {

class PlayerWeapons;

// A weapon lying in the level, taken with the player's use action: the player carries it for the rest of
// the level. As it goes it hides the on-screen pick-up button, tells the game (onPickedUp), plays its
// sound where it lay, and is removed when set to be removed on use. A disabled pick-up cannot be taken.
class WeaponPickup : public Behaviour {
  public:
    int weaponNumber = 0;
    // The player's weapons (the scene's first when empty).
    Ref<PlayerWeapons> playerWeapons;
    ObjectRef pickupButton;
    AudioClip pickupSound;
    float pickupVolume = 0.75f;
    bool removeOnUse = true;
    SceneEvent<> onPickedUp;
    bool taken = false;

    // The use action's call.
    void onUse() { PickUpItem(); }
    void PickUpItem();
};

}  // namespace platform
