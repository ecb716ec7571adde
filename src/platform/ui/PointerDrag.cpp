#include "platform/ui/PointerDrag.h"

#include <cmath>
#include <vector>

#include "platform/input/InputSampler.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/BoxCollider2D.h"

namespace platform {

bool PointerDrag::across(GameObject& object, float dx, float dy) {
    InputSampler* sampler = InputSampler::current();
    PointerDrag* source = sampler != nullptr ? sampler->find<PointerDrag>() : nullptr;
    if (source == nullptr) {
        Log::error("input: no drag across {}: no engine takes pointer input", object.id());
        return false;
    }
    return source->drag(object, dx, dy);
}

bool PointerDrag::hasCollider(const GameObject& object) {
    return object.getComponent<Collider>() != nullptr || object.getComponent<BoxCollider2D>() != nullptr;
}

bool PointerDrag::drag(GameObject& object, float dx, float dy) {
    if (!object.activeInHierarchy()) {
        Log::error("input: no drag across {}: it is not active", object.id());
        return false;
    }
    if (!hasCollider(object)) {
        Log::error("input: no drag across {}: it has no collider", object.id());
        return false;
    }
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        Log::error("input: no drag across {}: the movement is not a number", object.id());
        return false;
    }
    // One pointer: drags within a frame add up, and the last object dragged across is the one that hears it.
    if (pending_.get() != &object) {
        pendingX_ = 0;
        pendingY_ = 0;
    }
    pending_ = Ref<GameObject>(object);
    pendingX_ += dx;
    pendingY_ += dy;
    return true;
}

void PointerDrag::feed(InputState& frame) {
    // The pointer moved even if what it crossed has gone since.
    dragged_ = pending_;
    frame.movePointer({pendingX_, pendingY_});
    pending_ = nullptr;
    pendingX_ = 0;
    pendingY_ = 0;
}

void PointerDrag::afterSample() {
    GameObject* object = dragged_.get();
    dragged_ = nullptr;
    if (object == nullptr || !object->activeInHierarchy()) {
        return;
    }
    // By reference: a behaviour may destroy another (or its object) while hearing the drag.
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& component : object->components()) {
        listeners.emplace_back(component.get());
    }
    for (const auto& listener : listeners) {
        Behaviour* behaviour = listener.get();
        if (behaviour != nullptr && behaviour->isActiveAndEnabled()) {
            behaviour->onMouseDrag();
        }
    }
}

}  // namespace platform
