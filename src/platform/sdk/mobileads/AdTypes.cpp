/*
 * Writes the SDK's values as log text, works out adaptive banner sizes from the screen and looks
 * up adapter states by class name.
 */
#include "platform/sdk/mobileads/AdTypes.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/device/Screen.h"

namespace platform::mobileads {

// Doubled braces are fmt's escape for a single printed brace.
std::string ResponseInfo::toString() const {
    return fmt::format("{{ \"Response ID\": \"{}\", \"Mediation Adapter Class Name\": \"{}\" }}", responseId,
                       mediationAdapterClassName);
}

std::string AdError::toString() const {
    return fmt::format("{{ \"Code\": {}, \"Message\": \"{}\", \"Domain\": \"{}\" }}", code_, message_,
                       domain_);
}

AdSize AdSize::currentOrientationAnchoredAdaptive(int width) {
    const int screenWidth = Screen::width();
    // kFullWidth (-1) takes the screen's width and other negative widths become 0. On a 720 by
    // 1280 screen it gives 720, and the height 1280 * 15 / 100 = 192 is cut to 90; a screen 400
    // high gives 60. Multiplying first matters, as 15 / 100 alone is 0 in integers.
    const int actual = width == kFullWidth ? screenWidth : std::max(width, 0);
    // Anchored adaptive banners are about 15% of the screen's height, between 50 and 90 high.
    const int height = std::clamp(Screen::height() * 15 / 100, 50, 90);
    return {actual, height, Type::AnchoredAdaptive};
}

std::string AdSize::toString() const {
    const std::string size = fmt::format("{}x{}", width_, height_);
    return type_ == Type::AnchoredAdaptive ? "adaptive " + size : size;
}

std::optional<AdapterStatus> InitializationStatus::getAdapterStatusForClassName(
    const std::string& className) const {
    // The status is returned as a copy, so it stays usable after this object is gone.
    if (const auto found = adapters_.find(className); found != adapters_.end()) {
        return found->second;
    }
    return std::nullopt;
}

std::string InitializationStatus::toString() const {
    std::string text;
    // The map iterates in key order, so the text does not depend on the order in which adapters
    // were added. The separator is left out while the text is still empty, that is, before the
    // first adapter.
    for (const auto& [name, status] : adapters_) {
        text += text.empty() ? "" : ", ";
        text += fmt::format("{}: {} ({} ms)", name,
                            status.initializationState == AdapterStatus::State::Ready ? "Ready" : "NotReady",
                            status.latency);
        if (!status.description.empty()) {
            text += " " + status.description;
        }
    }
    return "InitializationStatus { " + text + " }";
}

}  // namespace platform::mobileads
