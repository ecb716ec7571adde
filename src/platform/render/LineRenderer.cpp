#include "platform/render/LineRenderer.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(LineRenderer) {
    type.field("start", &LineRenderer::start)
        .field("end", &LineRenderer::end)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color);
}

}  // namespace platform
