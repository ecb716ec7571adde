#pragma once

#include <vector>

#include "ads/ADNetWork.h"

namespace Morvane {

// The networks to try, first to last, for one full-screen ad.
struct AdNetworkSequence {
    std::vector<ADNetWork> adNetworks;
};

}  // namespace Morvane
