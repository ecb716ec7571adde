/*
 * Stores only poses relative to the parent and works out world poses on demand by walking up the
 * parents, so moving a parent moves its descendants with nothing to update. The world setters
 * convert to local values first. setParent() keeps parent_ and children_ in step and refuses
 * cycles, on which the upward walks rely to end.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// An axis scaled to nearly zero has no inverse and gets 0 instead of infinity: (2, 0, 4) gives
// (0.5, 0, 0.25).
Vector3 safeInverse(Vector3 scale) {
    auto inverse = [](float s) { return std::abs(s) > 1e-12f ? 1.0f / s : 0.0f; };
    return {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
}

}  // namespace

Vector3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

// Under an unrotated parent at (10, 0, 0) with scale 2, the world position (14, 0, 0) is stored as
// (2, 0, 0).
void Transform::setPosition(Vector3 position) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(position) : position);
}

void Transform::setLocalPosition(Vector3 position) {
    if (!position.isFinite()) {
        Log::error("transform: position of \"{}\" refused: not a finite number", owner_->name());
        return;
    }
    localPosition_ = position;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// The world rotation is parent times local, so the parent's inverse goes on the left. Normalizing
// keeps rounding errors from building up.
void Transform::setRotation(Quaternion rotation) {
    localRotation_ = (parent_ ? parent_->rotation().inverse() * rotation : rotation).normalized();
}

void Transform::setLocalScale(Vector3 scale) {
    if (!scale.isFinite()) {
        Log::error("transform: scale of \"{}\" refused: not a finite number", owner_->name());
        return;
    }
    localScale_ = scale;
}

// Multiplies axis by axis and leaves out the rotations between levels, so it is exact only where
// these do not turn an uneven scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_;
}

Vector3 Transform::transformPoint(Vector3 local) const {
    return rotation() * lossyScale().scaled(local) + position();
}

// Undoes transformPoint() in reverse order: position, then rotation, then scale.
Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    return safeInverse(lossyScale()).scaled(rotation().inverse() * (world - position()));
}

void Transform::translate(Vector3 offset, Space space) {
    // A Self offset is turned but not scaled, so it is a distance in world units.
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(Vector3 axis, float degrees, Space space) {
    const Quaternion turn = Quaternion::angleAxis(degrees, axis);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        localRotation_ = (localRotation_ * turn).normalized();
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
    const Quaternion turn = Quaternion::euler(eulerDegrees);
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * turn).normalized();
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (direction.length() > 1e-6f) {
        setRotation(Quaternion::lookRotation(direction, worldUp));
    }
}

// Starts at the transform itself, so it counts as its own child; setParent() needs this to refuse
// an object as its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return *at;
}

std::size_t Transform::siblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::detachFromParent() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

bool Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) {
        return true;
    }
    if (parent != nullptr && parent->isChildOf(*this)) {
        Log::error("transform: \"{}\" cannot become a child of \"{}\", which is inside it", owner_->name(),
                   parent->owner_->name());
        return false;
    }
    // The world pose and the active state must be read before the link changes, as they depend on
    // the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    detachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (keepWorldPose) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ =
            (parent_ ? parent_->rotation().inverse() * worldRotation : worldRotation).normalized();
        // A world scale of 6 under a parent of scale 2 becomes 3 locally; on an axis where the
        // parent's scale is 0 it becomes 0.
        localScale_ = parent_ ? safeInverse(parent_->lossyScale()).scaled(worldScale) : worldScale;
    }
    owner_->parentChanged(wasActive);
    return true;
}

}  // namespace platform
