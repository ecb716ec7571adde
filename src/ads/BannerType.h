#pragma once

#include <cstdint>

namespace Morvane {

// The kind of an AdMob banner slot: its size, and which readiness it reports.
enum class BannerType : std::int32_t { SimpleBanner = 0, BannerRect = 1 };

}  // namespace Morvane
