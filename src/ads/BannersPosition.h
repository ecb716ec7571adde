#pragma once

#include <cstdint>

namespace Morvane {

// Where a banner sits on the screen. The handlers get it as a position code: the value plus one.
enum class BannersPosition : std::int32_t {
    Bottom = 0,
    Top = 1,
    BottomLeft = 2,
    BottomRight = 3,
    TopLeft = 4,
    TopRight = 5
};

}  // namespace Morvane
