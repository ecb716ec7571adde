/*
 * Keeps one process-wide quality level as an index into a fixed list of names and publishes it to
 * the type registry. Outside writes go through setLevel, and its range check is what lets
 * levelName index the list without a check of its own. The reset hook, registered during static
 * initialisation, puts the index back to 0.
 */
#include "platform/device/Quality.h"

#include <array>
#include <string_view>

#include "platform/core/PlatformServices.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr std::array<std::string_view, 3> kLevels = {"Low", "Medium", "High"};

}  // namespace

namespace {

// Every engine starts from the start values.
const bool resetWithEngine = PlatformServices::add({"quality", &Quality::reset, nullptr});

}  // namespace

std::vector<std::string> Quality::names() {
    return {kLevels.begin(), kLevels.end()};
}

int Quality::count() {
    return static_cast<int>(kLevels.size());
}

bool Quality::setLevel(int level) {
    // With three names, 2 is accepted while -1 and 3 are refused.
    if (level < 0 || level >= count()) {
        Log::error("quality: level {} refused: the levels are 0 to {}", level, count() - 1);
        return false;
    }
    level_ = level;
    return true;
}

std::string Quality::levelName() {
    return std::string(kLevels[static_cast<std::size_t>(level_)]);
}

REGISTER_TYPE(Quality) {
    type.staticProperty("level", &Quality::level, &Quality::setLevel)
        .staticProperty("names", &Quality::names)
        .staticProperty("levelName", &Quality::levelName)
        .staticOperation("setLevel", &Quality::setLevel);
}

}  // namespace platform
