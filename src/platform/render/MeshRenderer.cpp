#include "platform/render/MeshRenderer.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(MeshRenderer) {
    type.field("shape", &MeshRenderer::shape)
        .field("size", &MeshRenderer::size)
        .field("color", &MeshRenderer::color)
        .field("emissive", &MeshRenderer::emissive);
}

}  // namespace platform
