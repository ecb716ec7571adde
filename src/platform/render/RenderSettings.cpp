/*
 * Shares the enabled settings components through one static live set and answers current with its
 * first member, or with a default-built object while the set is empty. An object destroyed after
 * onDisable is removed a second time.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

RenderSettings::~RenderSettings() {
    // The world's teardown skips onDisable, so the set is left here as well.
    live_.remove(*this);
}

void RenderSettings::onEnable() {
    live_.add(*this);
}

void RenderSettings::onDisable() {
    live_.remove(*this);
}

// The answer can change whenever a component is enabled or disabled, so callers ask again rather
// than keep the reference.
const RenderSettings& RenderSettings::current() {
    static const RenderSettings defaults;
    const auto live = live_.items();
    return live.empty() ? defaults : *live.front();
}

REGISTER_TYPE(RenderSettings) {
    type.field("backgroundColor", &RenderSettings::backgroundColor)
        .field("ambientColor", &RenderSettings::ambientColor)
        .field("lightColor", &RenderSettings::lightColor)
        .field("lightDirection", &RenderSettings::lightDirection)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .property("enabled", &RenderSettings::enabled, &RenderSettings::setEnabled);
}

}  // namespace platform
