#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/kits/shooter/PlayerWeapons.h"
#include "progress/player.h"

// Hands the weapon catalogue's figures to the kit's player weapons when the level's objects are made, so
// the weapons are armed from the catalogue before their first frame.
class WeaponCatalogue : public platform::Behaviour {
  public:
    platform::Ref<player> catalogue;
    // The scene's first player weapons when empty.
    platform::Ref<platform::PlayerWeapons> playerWeapons;

    void awake() override;
};
