#pragma once

#include <string>
#include <vector>

#include "frontend/ConnectionavailabiltyModified.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// The insufficient-funds panel: any screen short of coins, grenades or health boxes sets that item's flag
// ("Coins", "Gernades", "Health") and opens it. It pauses play, shows the missing item's icon and offers a
// rewarded video, falling back to the no-network panel offline.
class UnsufficienctAmountPanel : public platform::Behaviour {
  public:
    platform::ObjectRef thisPanel;
    platform::Ref<platform::Button> _WatchVideoBtn;
    static inline platform::Ref<UnsufficienctAmountPanel> share;
    // Without it the generic video offer always takes the no-network path.
    bool AdReady = false;
    // The scene's connection behaviour, for when none has registered itself.
    platform::Ref<ConnectionavailabiltyModified> _instance;
    // Health box, grenade, coins.
    std::vector<std::string> itmeIcons;
    platform::Ref<platform::Image> TargetImage;

    void start() override;

    void ShowUnsuffienPanel();
    void closeUnsuffienPanel();

    void WatchVide();
    void WatchVidecoins();
    void WatchVide_Grenade();
    void WatchVide_Health();

  private:
    // Stores the one flag of the item offered and clears the other two; offline, raises the no-network panel.
    void offer(int health, int grenades, int coins);
    // The registered connection behaviour, else the one found in the scene; nullptr when there is neither.
    [[nodiscard]] ConnectionavailabiltyModified* connection() const;
};
