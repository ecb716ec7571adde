/*
 * Holds the fill amount within 0..1 and exposes it both as a registered property and as the
 * object's named "fill" value. Both routes end in setFillAmount, so neither can store an amount
 * out of range.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

void Image::setFillAmount(float amount) {
    // Tested first because std::clamp compares, and NaN fails every comparison and would come
    // through unchanged.
    if (std::isnan(amount)) {
        Log::error("image \"{}\": fill amount {} refused", gameObject().id(), amount);
        return;
    }
    // 1.3 becomes 1 and -0.2 becomes 0; infinities land on the ends too.
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

REGISTER_TYPE(Image) {
    type.field("sprite", &Image::sprite)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .field<Color>("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
        .property("enabled", &Image::enabled, &Image::setEnabled);
}

namespace {

// The closures hold a plain pointer to the image, so the location must not outlive it.
[[maybe_unused]] const bool fillProperty = ObjectProperties::add("fill", [](GameObject& object) {
    std::optional<Location> at;
    if (Image* image = object.getComponent<Image>()) {
        at.emplace();
        at->read = [image] {
            const float amount = image->fillAmount();
            return floatType()->format(&amount);
        };
        at->write = [image](std::string_view text, std::string& why) {
            float amount = 0;
            if (!floatType()->parse(text, &amount, why)) {
                return false;
            }
            image->setFillAmount(amount);
            return true;
        };
    }
    return at;
});

}  // namespace
}  // namespace platform
