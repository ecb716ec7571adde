#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

namespace {

// The side of a size that stands apart from the other two; y when none does.
int oddAxis(Vector3 size) {
    if (size.x == size.z) {
        return 1;
    }
    if (size.x == size.y) {
        return 2;
    }
    return size.y == size.z ? 0 : 1;
}

// Sizes of the shapes when neither the renderer nor a collider gives one.
Vector3 defaultSize(const std::string& shape) {
    if (shape == "capsule" || shape == "cylinder") {
        return {1, 2, 1};
    }
    if (shape == "plane") {
        return {10, 1, 10};
    }
    return Vector3::one();
}

}  // namespace

MeshRenderer::~MeshRenderer() {
    // The world's teardown skips onDisable, so the set is left here as well.
    live_.remove(*this);
}

void MeshRenderer::onEnable() {
    live_.add(*this);
}

void MeshRenderer::onDisable() {
    live_.remove(*this);
}

MeshRenderer::Extent MeshRenderer::extent() const {
    if (size != Vector3::zero()) {
        return {size, Vector3::zero(), oddAxis(size)};
    }
    if (const auto* collider = gameObject().getComponent<Collider>()) {
        if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            return {box->size(), box->center(), 1};
        }
        if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
            const float diameter = 2 * sphere->radius();
            return {{diameter, diameter, diameter}, sphere->center(), 1};
        }
        if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
            const float diameter = 2 * capsule->radius();
            Vector3 extent{diameter, diameter, diameter};
            const int axis = capsule->direction();
            (axis == 0 ? extent.x : axis == 2 ? extent.z : extent.y) = capsule->height();
            return {extent, capsule->center(), axis};
        }
    }
    return {defaultSize(shape), Vector3::zero(), 1};
}

REGISTER_TYPE(MeshRenderer) {
    type.field("shape", &MeshRenderer::shape)
        .field("size", &MeshRenderer::size)
        .field("color", &MeshRenderer::color)
        .field("emissive", &MeshRenderer::emissive)
        .property("enabled", &MeshRenderer::enabled, &MeshRenderer::setEnabled);
}

}  // namespace platform
