#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;

enum class Space { World, Self };

// Where an object stands: a pose relative to its parent, and its place in the hierarchy.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }

    [[nodiscard]] Vector3 position() const;
    void setPosition(Vector3 position);
    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 position);

    [[nodiscard]] Quaternion rotation() const;
    void setRotation(Quaternion rotation);
    [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion rotation) { localRotation_ = rotation.normalized(); }
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::euler(degrees); }

    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 scale);
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }

    [[nodiscard]] Vector3 transformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 inverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector3 transformDirection(Vector3 local) const { return rotation() * local; }

    void translate(Vector3 offset, Space space = Space::Self);
    void rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());

    [[nodiscard]] Transform* parent() const { return parent_; }
    // Keeping the world pose moves the local pose so that the object stays where it is in the world.
    // Refused (one error line) when the new parent is the object itself or one of its descendants.
    bool setParent(Transform* parent, bool keepWorldPose = true);
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] Transform& child(std::size_t index) const { return *children_.at(index); }
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] Transform& root();
    [[nodiscard]] bool isChildOf(const Transform& ancestor) const;
    [[nodiscard]] std::size_t siblingIndex() const;

  private:
    friend class GameObject;
    friend class World;
    void detachFromParent();

    GameObject* owner_;            // a transform is part of its object
    Transform* parent_ = nullptr;  // the hierarchy unlinks an object before it goes
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace platform
