#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/ui/Selectable.h"

namespace platform {

// An on/off switch. onValueChanged runs with the new state whenever the state changes, except while a scene
// file is being read into it.
class Toggle : public Selectable {
  public:
    SceneEvent<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    // A press: flips the state when the toggle accepts presses, and says whether it did.
    bool click();

  private:
    bool isOn_ = true;
};

}  // namespace platform
