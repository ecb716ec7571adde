#pragma once

#include "platform/core/Vector2.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the frame sees it.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;

    constexpr bool operator==(const Touch&) const = default;
};

}  // namespace platform
