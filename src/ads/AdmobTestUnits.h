#pragma once

#include <string>

#include "platform/core/DataAsset.h"

namespace Morvane {

// Google's published test ad units, one set per platform: what test mode puts in place of the settings'
// own identifiers (assets/data/AdmobTestUnits.json).
class AdmobTestUnits : public platform::DataAsset {
  public:
    struct Units {
        // The two simple banners and the rectangle banner share one.
        std::string banner;
        std::string appOpen;
        std::string interstitial;
        std::string rewardedInterstitial;
        std::string rewarded;
        std::string native;
    };

    Units android;
    Units iphone;
};

}  // namespace Morvane
