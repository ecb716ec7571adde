/*
 * Registers the rectangle's layout fields with the type registry, each under its member's own
 * name, and does nothing else.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(RectTransform) {
    type.field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot);
}

}  // namespace platform
