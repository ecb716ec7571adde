#pragma once

#include <string>
#include <vector>

#include "platform/core/DataAsset.h"

// The weapon catalogue, indexed by weapon number (entry 0 is no weapon). Entries 6 and 7 of the pictures
// double as the grenade and health-box reward pictures.
class player : public platform::DataAsset {
  public:
    std::vector<std::string> playerNames;
    std::vector<int> playerPrice;
    std::vector<std::string> playerImages;
};
