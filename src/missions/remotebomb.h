#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/SphereCollider.h"

// A planted remote bomb: a warning sphere round it, and the blast some time after the detonate order.
class remotebomb : public platform::Behaviour, public platform::CollisionListener {
  public:
    float waitdetonate = 0.8f;  // from the detonate order to the blast
    std::string explosion;      // template of the blast
    float radius = 7;           // of the warning sphere
    // Kept with the bomb's figures; the blast itself carries what it does.
    int blastMask = 0;
    float blastForce = 15;
    float hitpoints = 50;
    platform::Ref<platform::SphereCollider> WarningCollider;

    void awake() override;
    void onTriggerEnter(platform::Collider& other) override;

    void detonate();
    platform::Task explode(float waittime);
};
