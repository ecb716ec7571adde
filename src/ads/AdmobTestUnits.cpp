/*
 * Registers the test ad unit identifiers by name, as one set for each platform inside a single
 * asset.
 */
#include "ads/AdmobTestUnits.h"

#include "platform/core/TypeRegistry.h"

// The set is registered as a type of its own because both platform fields of the asset below are
// of this type.
REGISTER_TYPE_AS(Morvane::AdmobTestUnits::Units, "AdmobTestUnits.Units") {
    using Units = Morvane::AdmobTestUnits::Units;
    type.field("banner", &Units::banner)
        .field("appOpen", &Units::appOpen)
        .field("interstitial", &Units::interstitial)
        .field("rewardedInterstitial", &Units::rewardedInterstitial)
        .field("rewarded", &Units::rewarded)
        .field("native", &Units::native);
}

REGISTER_TYPE_AS(Morvane::AdmobTestUnits, "AdmobTestUnits") {
    using Morvane::AdmobTestUnits;
    type.field("android", &AdmobTestUnits::android).field("iphone", &AdmobTestUnits::iphone);
}
