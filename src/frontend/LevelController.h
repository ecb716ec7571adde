#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/kits/scrollview/HorizontalScrollSnap.h"

// The level selection: one button per level of the current band, locked past the band's unlock count, and
// the chosen level handed to the gameplay scene through the preference store.
class LevelController : public platform::Behaviour {
  public:
    platform::ObjectRef CurrentPanel;
    platform::ObjectRef nextPanel;
    platform::ObjectRef Prevpanel;
    // Entry i is level i + 1.
    std::vector<platform::ObjectRef> LevelButtons;
    std::vector<platform::ObjectRef> LockImages;
    // The band's unlock count: levels 1 to levelID are open.
    int levelID = 0;
    int MaxLevel = 0;
    platform::Ref<platform::HorizontalScrollSnap> _HorizontalScrollSnap;
    platform::ObjectRef _Comming_SoonPnl;

    void awake() override;
    void start() override;
    // The band may change under the screen (the settings) or its count grow, so both are read every frame.
    void update() override;

    void LevelIndex(int level);
    void Loadlevel();
    void BackButton();
    void showlock();
    void Selected_CurrentLevel();

  private:
    // levelID from the current band's count; a band outside 0..2 leaves it as it was.
    void readBand();
};
