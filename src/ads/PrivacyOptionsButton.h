#pragma once

#include "platform/core/Behaviour.h"

namespace Morvane {

// The settings screen's way to the consent choices: its button cannot reach the consent controller, which
// lives with the ad manager in the boot scene, so it goes through the ad manager.
class PrivacyOptionsButton : public platform::Behaviour {
  public:
    void ShowPrivacyOptionsForm();
};

}  // namespace Morvane
