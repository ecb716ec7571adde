/*
 * Copies a panel's rectangle size to its 2D box collider whenever the component is enabled.
 */
#include "missions/SetColliderSize.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

void SetColliderSize::onEnable() {
    BoxCollider2D* area = gameObject().getComponent<BoxCollider2D>();
    const RectTransform* rect = gameObject().getComponent<RectTransform>();
    // Both components must sit on this same object; if either is absent, the collider stays
    // unchanged and an error names the object.
    if (area == nullptr || rect == nullptr) {
        Log::error("SetColliderSize \"{}\": needs a 2D box collider and a rectangle", gameObject().id());
        return;
    }
    area->size = rect->sizeDelta;
}

REGISTER_TYPE(SetColliderSize) {}
