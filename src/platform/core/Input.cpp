/*
 * Gathers pointer drags between frames and turns them into one frame's movement. dragPointer
 * checks a drag and adds it to the pending state; sample moves that state into the values getAxis
 * reads, clears it, and then calls onMouseDrag on the dragged object's behaviours. The state is
 * static, so one pointer serves the whole process.
 */
#include "platform/core/Input.h"

#include <cmath>
#include <vector>

#include "platform/core/PlatformServices.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/BoxCollider2D.h"

namespace platform {

namespace {

// Every engine starts from the start values.
const bool resetWithEngine = PlatformServices::add({"input", &Input::reset, nullptr});

}  // namespace

float Input::getAxis(std::string_view name) {
    if (name == "Mouse X") {
        return mouseX_;
    }
    if (name == "Mouse Y") {
        return mouseY_;
    }
    Log::error("input: no axis \"{}\"", name);
    return 0;
}

bool Input::hasCollider(const GameObject& object) {
    return object.getComponent<Collider>() != nullptr || object.getComponent<BoxCollider2D>() != nullptr;
}

bool Input::dragPointer(GameObject& object, float dx, float dy) {
    if (!object.activeInHierarchy()) {
        Log::error("input: no drag across {}: it is not active", object.id());
        return false;
    }
    if (!hasCollider(object)) {
        Log::error("input: no drag across {}: it has no collider", object.id());
        return false;
    }
    // A NaN or infinity would spoil the pending sum for the drags added after it.
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        Log::error("input: no drag across {}: the movement is not a number", object.id());
        return false;
    }
    // One pointer: drags within a frame add up, and the last object dragged across is the one that hears it.
    if (pendingObject_.get() != &object) {
        // Drags of (3, 0) across one object and then (2, 1) across another leave (2, 1) for the
        // second.
        pendingX_ = 0;
        pendingY_ = 0;
    }
    pendingObject_ = Ref<GameObject>(object);
    pendingX_ += dx;
    pendingY_ += dy;
    return true;
}

void Input::sample() {
    // Without a new drag the pending values are 0, which brings the axes back to 0.
    mouseX_ = pendingX_;
    mouseY_ = pendingY_;
    GameObject* dragged = pendingObject_.get();
    // Cleared before the events go out, so a drag reported from inside onMouseDrag is kept for the
    // next sample.
    pendingObject_ = nullptr;
    pendingX_ = 0;
    pendingY_ = 0;
    // The object may have gone or been switched off since the drag was reported. The axes keep the
    // movement; only the events are dropped.
    if (dragged == nullptr || !dragged->activeInHierarchy()) {
        return;
    }
    // By reference: a behaviour may destroy another (or its object) while hearing the drag.
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& component : dragged->components()) {
        listeners.emplace_back(component.get());
    }
    for (const auto& listener : listeners) {
        Behaviour* behaviour = listener.get();
        if (behaviour != nullptr && behaviour->isActiveAndEnabled()) {
            behaviour->onMouseDrag();
        }
    }
}

void Input::reset() {
    pendingObject_ = nullptr;
    pendingX_ = pendingY_ = mouseX_ = mouseY_ = 0;
}

}  // namespace platform
