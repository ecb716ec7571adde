#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable {
  public:
    SceneEvent<> onClick;

    // A press: runs onClick when the button accepts presses, and says whether it did.
    bool click();
};

}  // namespace platform
