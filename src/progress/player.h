#pragma once

#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/kits/shooter/WeaponStats.h"

// The weapon catalogue, indexed by weapon number (entry 0 is no weapon). Entries 6 and 7 of the pictures
// double as the grenade and health-box reward pictures. The figures of each weapon in play (by its own
// number, so weapons of the level such as the launcher can be among them) go to the kit at level start.
class player : public platform::DataAsset {
  public:
    std::vector<std::string> playerNames;
    std::vector<int> playerPrice;
    std::vector<std::string> playerImages;
    std::vector<platform::WeaponStats> weaponStats;
};
