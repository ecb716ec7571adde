/*
 * Registers the raw image's texture name, inherited colour and enabled state for access by name.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(RawImage) {
    type.field("texture", &RawImage::texture)
        .field<Color>("color", &RawImage::color)
        .property("enabled", &RawImage::enabled, &RawImage::setEnabled);
}

}  // namespace platform
