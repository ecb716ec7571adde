#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/kits/shooter/ExplosiveObject.h"
#include "platform/physics/CollisionListener.h"

// The launcher's rocket: paid for with a grenade as it sets off, driven by a thrust every frame, and
// blowing up on the first thing it strikes.
class rocket : public platform::Behaviour, public platform::CollisionListener {
  public:
    static constexpr int kPoolSlot = 17;

    float speed = 100;      // thrust along its own axis, each frame
    std::string explosion;  // template made where it strikes
    float waitTime = 5;     // lifetime of a rocket that strikes nothing
    platform::Ref<platform::ExplosiveObject> ExplosiveObjectComponent;

    void onEnable() override { struck_ = false; }  // a pooled rocket sets off anew
    void start() override;
    void update() override;
    void onCollisionEnter(const platform::Collision& collision) override;

    // Back to the pool.
    void recycled();

  private:
    bool struck_ = false;
};
