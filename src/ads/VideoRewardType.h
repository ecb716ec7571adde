#pragma once

#include <cstdint>

namespace Morvane {

// What a rewarded video is watched for.
enum class VideoRewardType : std::int32_t {
    NONE = 0,
    EXTRA_TIME = 1,
    COINS = 2,
    XCOINS = 3,
    ONETIME_WEAPON = 4,
    XADS_FOR_WEAPON_UNLOCK = 5
};

}  // namespace Morvane
