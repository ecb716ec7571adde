/*
 * Carries out the changes to a scene object that its world must hear about: its active flag, added
 * behaviours and a new parent. Each updates the object's own state first and calls the world only
 * if there is one, so an object still outside a world just records them. Broadcasting instead
 * works through the type registry's operations, found by name.
 */
#include "platform/core/GameObject.h"

#include <any>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Behaviours go first: their destructors may still look at their object.
    components_.clear();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("object \"{}\": layer {} refused: layers are 0 to 31", name_, layer);
        return;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    if (world_ != nullptr) {
        world_->changeActive(*this, active);
    }
}

void GameObject::attach(std::unique_ptr<Behaviour> component, std::uint8_t frameCalls, const TypeInfo* type) {
    // Taken before the move below empties the pointer; the behaviour itself stays at the same
    // address. Owner, frame calls and type are filled in before the world is handed the behaviour.
    Behaviour& added = *component;
    added.owner_ = this;
    added.frameCalls_ = frameCalls;
    added.type_ = type;
    components_.push_back(std::move(component));
    if (world_ != nullptr) {
        world_->componentAttached(added);
    }
}

int GameObject::broadcastMessage(std::string_view operation) {
    // Gathered first: a receiver may change the hierarchy it was found in.
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* behaviour : getComponentsInChildren<Behaviour>()) {
        const TypeInfo* type = behaviour->type();
        const OperationInfo* found = type != nullptr ? type->operation(operation) : nullptr;
        if (found != nullptr && found->parameters.empty() && !found->isStatic && behaviour->enabled()) {
            receivers.emplace_back(behaviour);
        }
    }
    int calls = 0;
    for (const Ref<Behaviour>& receiver : receivers) {
        Behaviour* behaviour = receiver.get();
        // An earlier receiver may have destroyed, disabled or deactivated this one since it was
        // gathered; it is then skipped and not counted.
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) {
            continue;
        }
        const TypeInfo* type = behaviour->type();
        type->operation(operation)->invoke(type->cast(*behaviour), std::span<std::any>{});
        ++calls;
    }
    if (calls == 0) {
        Log::error("object \"{}\": no behaviour took the message \"{}\"", id_, operation);
    }
    return calls;
}

void GameObject::parentChanged(bool wasActive) {
    if (world_ == nullptr) {
        return;
    }
    const Transform* parent = transform_.parent();
    // Needs the parent's own hierarchy flag to be current. For example, an object with its own
    // flag on, moved from an active parent to an inactive one, gives false here with wasActive
    // true, so its tree is deactivated.
    const bool nowActive = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (nowActive && !wasActive) {
        world_->activateTree(*this);
    } else if (!nowActive && wasActive) {
        world_->deactivateTree(*this);
    }
    if (parent != nullptr) {
        sceneSerial_ = parent->gameObject().sceneSerial_;
    }
}

}  // namespace platform

namespace platform {

// Scene events bind to an object's own operations as well as to its behaviours'.
REGISTER_TYPE(GameObject) {
    type.operation("setActive", &GameObject::setActive);
}

}  // namespace platform
