#pragma once

#include <string_view>

namespace Morvane {

// Whether the user's consent lets the ad networks be asked for anything now. Consent can be withdrawn at any
// moment (the settings screen's privacy options), so every request and every show asks again rather than
// trusting what was true when the network started.
class AdConsent {
  public:
    // True when ads may be requested; otherwise one line, "NETWORK WHAT waits for consent.", and false.
    static bool allows(std::string_view network, std::string_view what);
};

}  // namespace Morvane
