/*
 * Replaces each enabled renderer of an object by a grid of box bodies thrown outwards, then hides
 * the object and schedules its removal. Size, rotation and colours are read from the renderers, so
 * the fragments are made before the originals are switched off. Fragments and object share one
 * lifetime, and each removal is scheduled right here, so no list of fragments is kept. Callers
 * find the service through current().
 */
#include "platform/kits/shatter/MeshExploder.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

constexpr int kMostPiecesPerAxis = 6;  // 216 bodies from one shape is already a lot for the simulation

// The extent a renderer draws: its own size, else its box collider's, else a unit cube; in world units.
Vector3 drawnSize(const MeshRenderer& look) {
    const GameObject& object = look.gameObject();
    Vector3 size = look.size;
    // A zero size means the renderer has none of its own, so the collider's size is used.
    if (size == Vector3::zero()) {
        const auto* box = object.getComponent<BoxCollider>();
        size = box != nullptr ? box->size() : Vector3::one();
    }
    // Scaling comes last and applies to all three sources: a size of (2, 1, 1) under a scale of 3
    // gives (6, 3, 3).
    return size.scaled(object.transform().lossyScale());
}

}  // namespace

REGISTER_TYPE(MeshExploder) {
    type.field("fragmentsPerAxis", &MeshExploder::fragmentsPerAxis)
        .field("fragmentLifetime", &MeshExploder::fragmentLifetime)
        .field("fragmentSpeed", &MeshExploder::fragmentSpeed)
        .field("fragmentMass", &MeshExploder::fragmentMass)
        .field("fragmentLayer", &MeshExploder::fragmentLayer);
}

void MeshExploder::awake() {
    // With several services in a scene, the one that woke last is the registered one.
    current_ = this;
}

MeshExploder* MeshExploder::current() {
    // The search below serves calls made while none is registered, such as before awake() has run.
    // Its result is not stored, so it is repeated until a service registers itself.
    if (MeshExploder* registered = current_.get()) {
        return registered;
    }
    return Runtime::running() ? Runtime::world().findObjectOfType<MeshExploder>() : nullptr;
}

std::size_t MeshExploder::shatter(GameObject& object) {
    World& world = Runtime::world();
    Random& random = Runtime::random();
    // Zero or a negative setting becomes 1, and 10 becomes 6. The count grows with the cube: the
    // default 3 makes 27 bodies for each renderer.
    const int pieces = std::clamp(fragmentsPerAxis, 1, kMostPiecesPerAxis);
    // A negative lifetime is treated as zero before it is used as a delay.
    const float lifetime = std::max(fragmentLifetime, 0.0f);
    std::size_t made = 0;
    for (MeshRenderer* look : object.getComponentsInChildren<MeshRenderer>()) {
        if (!look->enabled()) {
            continue;
        }
        const Transform& at = look->gameObject().transform();
        const Vector3 centre = at.position();
        const Vector3 piece = drawnSize(*look) / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i) {
            for (int j = 0; j < pieces; ++j) {
                for (int k = 0; k < pieces; ++k) {
                    // The centre of a grid cell as a fraction of the shape, measured from its
                    // middle: three pieces give -1/3, 0 and 1/3 on each axis.
                    const Vector3 cell{(static_cast<float>(i) + 0.5f) / static_cast<float>(pieces) - 0.5f,
                                       (static_cast<float>(j) + 0.5f) / static_cast<float>(pieces) - 0.5f,
                                       (static_cast<float>(k) + 0.5f) / static_cast<float>(pieces) - 0.5f};
                    // Multiplying the piece by the count restores the full size. A side of 3 in
                    // three pieces puts the centres at -1, 0 and 1, so boxes of side 1 meet
                    // without overlapping. The rotation is applied after the scaling, because the
                    // size is along the shape's own axes.
                    const Vector3 offset = at.rotation() * cell.scaled(piece * static_cast<float>(pieces));
                    GameObject& fragment = world.create(object.name() + " fragment");
                    fragment.setLayer(fragmentLayer);
                    fragment.transform().setPosition(centre + offset);
                    fragment.transform().setRotation(at.rotation());
                    fragment.addComponent<BoxCollider>().setSize(piece);
                    auto& body = fragment.addComponent<Rigidbody>();
                    // A mass of zero or less falls back to the field's default.
                    body.setMass(fragmentMass > 0 ? fragmentMass : 0.2f);
                    // Outwards from the centre, a little scattered so the pieces do not fly as one grid.
                    const Vector3 scatter{random.range(-1.0f, 1.0f), random.range(0.0f, 1.0f),
                                          random.range(-1.0f, 1.0f)};
                    // Scatter has half the weight of the outward direction, and its y is never
                    // negative, so it can lift a piece but not press it down. Normalizing the sum
                    // again keeps the scatter from changing the speed.
                    body.setVelocity(((offset.normalized() + scatter * 0.5f).normalized()) * fragmentSpeed);
                    auto& fragmentLook = fragment.addComponent<MeshRenderer>();
                    fragmentLook.shape = "box";
                    fragmentLook.size = piece;
                    fragmentLook.color = look->color;
                    fragmentLook.emissive = look->emissive;
                    world.destroy(fragment, lifetime);
                    ++made;
                }
            }
        }
    }
    // Hidden rather than gone at once, so that what it does as it breaks (a sound) can finish.
    for (MeshRenderer* look : object.getComponentsInChildren<MeshRenderer>(true)) {
        // This must follow the loop above, which skips disabled renderers and would make no
        // fragments.
        look->setEnabled(false);
    }
    // The fragments start inside the space these colliders fill, so leaving them on would have the
    // pieces collide with the object they came from.
    for (Collider* collider : object.getComponentsInChildren<Collider>(true)) {
        collider->setEnabled(false);
    }
    for (Rigidbody* body : object.getComponentsInChildren<Rigidbody>(true)) {
        body->setEnabled(false);
    }
    // The delay matches that of the fragments, so a caller can still use the object after this
    // returns.
    world.destroy(object, lifetime);
    return made;
}

}  // namespace platform
