/*
 * Registers the collider's size, offset and enabled state by name, with enabled going through its
 * setter.
 */
#include "platform/ui/BoxCollider2D.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(BoxCollider2D) {
    type.field("size", &BoxCollider2D::size)
        .field("offset", &BoxCollider2D::offset)
        .property("enabled", &BoxCollider2D::enabled, &BoxCollider2D::setEnabled);
}

}  // namespace platform
