/*
 * Registers the rectangle's size and anchored position, and no enabled property, by name.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(RectTransform) {
    type.field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace platform
