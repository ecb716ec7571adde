/*
 * Maps a screen size to the one factor that scales a canvas, and registers the canvas's settings
 * and render modes by name. The factor blends how far the screen's width and height each differ
 * from the reference resolution.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace platform {

float Canvas::scaleFactor(int screenWidth, int screenHeight) const {
    // The negated comparisons also catch a NaN reference size, which a plain <= 0 would let
    // through to the logarithms below.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || screenWidth <= 0 ||
        screenHeight <= 0) {
        return 1;
    }
    // Blended in log space, so that a screen twice as wide and half as high as the reference scales by 1.
    const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    const float byWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // On a 3840x1080 screen against 1920x1080 the logarithms are 1 and 0; a match of 0.5 blends
    // them to 0.5, giving a factor of about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

REGISTER_ENUM(RenderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                           {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                           {"WorldSpace", RenderMode::WorldSpace}});

REGISTER_TYPE(Canvas) {
    type.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .property("enabled", &Canvas::enabled, &Canvas::setEnabled);
}

}  // namespace platform
