#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class FortuneWheelManager;

// The on-screen counts of the economy store. The coin count refreshes itself every frame; the others when
// the store tells them.
class InAppCoins : public platform::Behaviour {
  public:
    platform::Ref<platform::Text> _CoinsCount;
    platform::Ref<platform::Text> _SpinCount;
    platform::Ref<platform::Text> _LivesCount;
    platform::Ref<platform::Text> _GrenadeCount;
    static inline platform::Ref<InAppCoins> _Instance;
    // The fortune wheel, told when the spin count changes.
    platform::Ref<FortuneWheelManager> _FortuneWheelManager;

    void awake() override;
    void start() override;
    void update() override;

    void UpdateCoins();
    void UpdateSpins();
    void UpdateLives();
    void Updategrenades();
};
