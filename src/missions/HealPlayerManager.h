#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/ui/Text.h"

// The play screen's health button: one press spends a health box to heal the player by 25, refuses while
// the player is healthy enough, and opens the insufficient-funds panel when no box is left. It shows the
// number of boxes.
class HealPlayerManager : public platform::Behaviour {
  public:
    platform::Ref<platform::FPSPlayer> _FPSPlayer;
    platform::Ref<platform::Text> Healthcount;
    // "Health is already enough", shown for 2 seconds.
    platform::ObjectRef sufficientHealth;
    bool playOnce = false;

    void start() override;
    void update() override;

    void HealPlayer();
    // A grenade for nothing.
    void PurchaseGernad();
    platform::Task RemoveAfterSeconds(int seconds, platform::ObjectRef obj);

  private:
    void showCount() const;
};
