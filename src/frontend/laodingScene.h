#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"

// The plain scene loader: one bar that follows the real load, and the new scene as soon as it is ready.
class laodingScene : public platform::Behaviour {
  public:
    std::shared_ptr<platform::SceneLoad> AsyOp;
    platform::Ref<platform::Image> _LoadingBar;
    int LoadingSceneIndex = 0;

    void start() override;

    platform::Task Loading();
};
