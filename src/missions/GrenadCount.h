#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/kits/shooter/GrenadeWeapon.h"
#include "platform/kits/shooter/PlayerWeapons.h"
#include "platform/ui/Text.h"

// Keeps the kit's grenade weapon holding exactly the grenades the store says the player owns, so that only
// owned grenades can be thrown, and shows that count.
class GrenadCount : public platform::Behaviour {
  public:
    platform::Ref<platform::Text> GernadCount;
    platform::Ref<platform::PlayerWeapons> _PlayerWeapons;
    platform::Ref<platform::GrenadeWeapon> _GerandBehaviourComponent;
    static inline platform::Ref<GrenadCount> _Instance;

    void awake() override;
    void start() override;
    void update() override;

    void UpdateGrenade_Count();
    // The throw held with no grenade left; the store's offers are elsewhere, so nothing happens here.
    void WatchVedio_Grenades() {}

  private:
    void show();
};
