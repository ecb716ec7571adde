#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

// The victory-effects kit's controller of the results screen: one of several star pictures, star effects
// and background effects is chosen by index; playing shows the chosen ones for the current star count.
class VictoryEffectsController : public Behaviour {
  public:
    int currentStarImage = 0;
    int currentStarFx = 0;
    int currentBgFx = 0;
    int currentStars = 0;
    // Per selection index: the objects shown when effects play.
    std::vector<Ref<GameObject>> starImages;
    std::vector<Ref<GameObject>> starEffects;
    std::vector<Ref<GameObject>> bgEffects;
    // Per star (first, second, third): shown when at least that many stars are won.
    std::vector<Ref<GameObject>> stars;
    bool playing = false;

    void playStarEffects();
    void hideEffects();
};

}  // namespace platform
