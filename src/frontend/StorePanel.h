#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The store reached from the main menu: grenades and health boxes for coins, with the counts owned. Its
// affordability test is strict (a balance exactly equal to the cost is refused); the economy store charges
// its own price.
class StorePanel : public platform::Behaviour {
  public:
    float GernadPrice = 0;
    float MidKitPrice = 0;
    platform::Ref<platform::Text> GernaCount;
    platform::Ref<platform::Text> HealthPackets;
    platform::ObjectRef CurrentPanel;
    platform::ObjectRef PreviousPanel;

    // The counts are left as they are while play is paused.
    void update() override;

    void PurchaseGernade(int amount);
    void PurchaseMeidKit(int amount);
    void CloseBtnClick();
};
