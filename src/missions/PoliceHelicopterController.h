#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/kits/flight/WeaponController.h"

// An attack helicopter shuttling between an attack point and a cover point on a fixed period, keeping its
// altitude, and firing whenever the player is straight ahead. Tagged "Heli" it snaps to face where it goes
// and switches every 20 s; otherwise it turns smoothly to the attack point and moves its cover point about.
class PoliceHelicopterController : public platform::Behaviour {
  public:
    float MinDistance = 35;
    float Speed = 7;
    platform::ObjectRef Player;  // the current way-point: AttackPostion or CoverPostion
    platform::ObjectRef CoverPostion;
    platform::ObjectRef AttackPostion;
    platform::Ref<platform::WeaponController> WeaponControl;
    float fireRate = 0.5f;
    float lastShot = 0;
    int SelectedWeapon = 0;
    float RotationSpeed = 1;
    platform::Quaternion _lookRotation;
    platform::Vector3 _direction;
    int Rand_x = 0;
    int Rand_z = 0;
    float ChangeTargetTime = 10;

    void start() override;
    void update() override;
    void fixedUpdate() override;

    void changeTarget();

  private:
    [[nodiscard]] bool snaps() const;
    // One step of at most Speed x frame time towards the way-point's spot at the helicopter's own height.
    void stepTowards(const platform::GameObject& waypoint);
};
