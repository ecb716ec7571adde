#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneEvent.h"

namespace platform {

// The off-hand grenade: while the throw is held it lobs a grenade made from its template every
// throwInterval seconds, as long as it has one. The count is the game's to keep true (it mirrors what the
// player owns); the events tell the game that a throw began, or that the throw was held with none left.
class GrenadeWeapon : public Behaviour {
  public:
    int ammo = 0;
    std::string grenadeTemplate;
    float throwSpeed = 14;
    float liftSpeed = 3;         // upwards, so the grenade arcs
    float throwDistance = 0.7f;  // ahead of the eye, clear of the player's body
    float throwInterval = 1;
    ObjectRef cameraObject;
    SceneEvent<> onThrowStart;
    SceneEvent<> onEmpty;
    int thrown = 0;

    // A throw now, if the interval allows it; true when a grenade left the hand.
    bool Throw();
    // The message of a weapon that puts itself away for the throw.
    void throwstuff() { Throw(); }

  private:
    double nextThrowTime_ = 0;
};

}  // namespace platform
