#pragma once

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"

// The loading screen: bars and spinners while a scene loads by build index, or, when one of its panels is
// chosen, a short wait before it swaps itself for that panel. In the boot scene it is the boot screen and
// never leaves the scene itself: the ad layer does.
class LoadingManager : public platform::Behaviour {
  public:
    std::shared_ptr<platform::SceneLoad> AsyOp;
    std::vector<platform::Ref<platform::Image>> LoadingBars;
    std::vector<platform::ObjectRef> RotateLoadingBars;
    int LoadingSceneIndex = 0;
    float wait = 0;
    int panelIndex = 0;
    std::vector<platform::ObjectRef> gamepanesl;

    void onEnable() override;
    void start() override;
    void update() override { LoadingALLBars(); }

    void LoadingALLBars();
    platform::Task Loading();

  private:
    // The panel this screen swaps itself for, or none: then it loads a scene.
    [[nodiscard]] platform::GameObject* chosenPanel() const;
};
