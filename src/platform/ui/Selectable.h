#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// A widget the player can press or change: a button, a toggle or a drop-down.
class Selectable : public Behaviour {
  public:
    bool interactable = true;

    // Whether a press reaches it now: interactable, enabled and on an active object.
    [[nodiscard]] bool accepting() const;
};

}  // namespace platform
