#pragma once

#include <cstdint>

namespace Morvane {

// The store a build is made for.
enum class TargetPlatform : std::int32_t { GooglePlay = 0, IOS = 1, AMAZON = 2 };

}  // namespace Morvane
