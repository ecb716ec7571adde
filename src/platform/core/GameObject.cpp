/*
 * Applies changes to an object's state and passes them on to its world, if it has one. Setting the
 * active flag or attaching a behaviour records the change on the object first and then notifies
 * the world. A change of parent makes the world switch the object's tree on or off when the result
 * differs from before.
 */
#include "platform/core/GameObject.h"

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
    // Taken before the move below empties the pointer; the behaviour itself stays where it is.
    Behaviour& added = *component;
    added.owner_ = this;
    added.frameCalls_ = frameCalls;
    added.type_ = type;
    components_.push_back(std::move(component));
    if (world_ != nullptr) {
        world_->componentAttached(added);
    }
}

void GameObject::parentChanged(bool wasActive) {
    if (world_ == nullptr) {
        return;
    }
    const Transform* parent = transform_.parent();
    // An object with its own flag on, moved from an active parent to an inactive one, gets false
    // here and its tree is deactivated. Without a parent, its own flag decides.
    const bool nowActive = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (nowActive && !wasActive) {
        world_->activateTree(*this);
    } else if (!nowActive && wasActive) {
        world_->deactivateTree(*this);
    }
    // An object moved to the root keeps the scene serial it had.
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
