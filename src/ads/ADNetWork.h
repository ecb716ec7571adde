#pragma once

#include <cstdint>

namespace Morvane {

// A member of an ad network sequence.
enum class ADNetWork : std::int32_t { UNITY = 0, ADMOB = 1 };

}  // namespace Morvane
