#include "platform/render/LineRenderer.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

LineRenderer::~LineRenderer() {
    // The world's teardown skips onDisable, so the set is left here as well.
    live_.remove(*this);
}

void LineRenderer::onEnable() {
    live_.add(*this);
}

void LineRenderer::onDisable() {
    live_.remove(*this);
}

REGISTER_TYPE(LineRenderer) {
    type.field("start", &LineRenderer::start)
        .field("end", &LineRenderer::end)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .property("enabled", &LineRenderer::enabled, &LineRenderer::setEnabled);
}

}  // namespace platform
