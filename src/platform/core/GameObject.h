#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class World;

// A scene object: a name, a tag, a layer, an active flag, a transform and its behaviours. It belongs to a
// world once attached; until then (while a scene file is being read) its behaviours are not yet created.
class GameObject final : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // The id a scene file gives it (or one made at run time); unique among the objects alive.
    [[nodiscard]] const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }
    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer);

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component), Behaviour::frameCallsOf<T>(), typeOf<T>());
        return added;
    }

    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get()); found != nullptr && !component->destroyed_) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    [[nodiscard]] std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->destroyed_) {
                found.push_back(match);
            }
        }
        return found;
    }

    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) {
            if (T* found = getComponent<T>()) {
                return found;
            }
        }
        for (const Transform* child : transform_.children()) {
            if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }

    template <class T>
    [[nodiscard]] T* getComponentInParent() const {
        for (const Transform* at = &transform_; at != nullptr; at = at->parent()) {
            if (T* found = at->gameObject().getComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Calls the registered operation of that name that takes no argument on every enabled behaviour of this
    // object and of its children that are active, as a weapon hands a job to another without knowing its
    // type. The number of calls made; none at all is said in one error line, as nothing took the message.
    int broadcastMessage(std::string_view operation);

    [[nodiscard]] std::span<const std::unique_ptr<Behaviour>> components() const { return components_; }
    // Room for behaviours about to be added, as a scene file knows how many an object has.
    void reserveComponents(std::size_t count) { components_.reserve(count); }

    // Adds a behaviour made elsewhere (the type registry's factories use this).
    void attach(std::unique_ptr<Behaviour> component, std::uint8_t frameCalls, const TypeInfo* type);

    [[nodiscard]] World* world() const { return world_; }
    [[nodiscard]] bool persistent() const { return persistent_; }
    [[nodiscard]] bool markedForDestruction() const { return markedForDestruction_; }
    // The scene it was loaded with (or made in); persistent objects keep theirs but survive loads.
    [[nodiscard]] int sceneSerial() const { return sceneSerial_; }

  private:
    friend class World;
    friend class Transform;

    template <class T>
    static const TypeInfo* typeOf();

    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_) {
            for (T* match : getComponents<T>()) {
                found.push_back(match);
            }
        }
        for (const Transform* child : transform_.children()) {
            child->gameObject().collectInChildren(found, includeInactive);
        }
    }

    void parentChanged(bool wasActive);

    std::string id_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    std::vector<std::unique_ptr<Behaviour>> components_;
    World* world_ = nullptr;  // the world owns its objects
    int layer_ = 0;
    int sceneSerial_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once attached to a world, if it and its parents are active
    bool persistent_ = false;
    bool markedForDestruction_ = false;
    bool erased_ = false;
};

using ObjectRef = Ref<GameObject>;

}  // namespace platform

#include "platform/core/TypeRegistry.h"

template <class T>
const platform::TypeInfo* platform::GameObject::typeOf() {
    // Kept once found: every component a scene adds asks, and a registered type stays where it is.
    static const TypeInfo* const known = TypeRegistry::find<T>();
    return known != nullptr ? known : TypeRegistry::find<T>();
}
