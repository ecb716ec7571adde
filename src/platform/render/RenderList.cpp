/*
 * Rebuilds the frame's instance lists from the live renderers and lines. gather empties the
 * batches, looks up each renderer's mesh, works out its box in world units and files one instance,
 * or three for a capsule, under the mesh's number as solid or see-through. Lines go in a list of
 * their own, and what needs blending is sorted last. The batch index is the MeshLibrary number, so
 * both batch lists are sized to the library first.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

namespace {

bool finite(const Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// The depth is measured from the position given, so each part of a capsule gets its own.
MeshInstance makeInstance(Vector3 position, Quaternion rotation, Vector3 scale, const MeshRenderer& renderer,
                          Vector3 eye) {
    const Color& c = renderer.color;
    const Vector3 away = position - eye;
    return {{position.x, position.y, position.z},
            renderer.emissive ? 1.0f : 0.0f,
            {rotation.x, rotation.y, rotation.z, rotation.w},
            {scale.x, scale.y, scale.z},
            away.dot(away),
            {c.r, c.g, c.b, c.a}};
}

// Round shapes are made along y; this lays y along x or z (either way round, as they are symmetric).
Quaternion turnToAxis(int axis) {
    switch (axis) {
        case 0:
            return Quaternion::angleAxis(90, Vector3::forward());
        case 2:
            return Quaternion::angleAxis(90, Vector3::right());
        default:
            return Quaternion::identity();
    }
}

}  // namespace

// Counts instances rather than renderers: a capsule adds three. Both batch lists have the same
// length, so one index serves both.
std::size_t RenderList::instanceCount() const {
    std::size_t count = lines_.size();
    for (std::size_t mesh = 0; mesh < solid_.size(); ++mesh) {
        count += solid_[mesh].size() + seeThrough_[mesh].size();
    }
    return count;
}

void RenderList::gather(Vector3 eye) {
    MeshLibrary& library = MeshLibrary::instance();
    // The library only grows, so resizing keeps the existing batches, and clear keeps their room
    // for this frame.
    solid_.resize(library.size());
    seeThrough_.resize(library.size());
    for (auto& batch : solid_) {
        batch.clear();
    }
    for (auto& batch : seeThrough_) {
        batch.clear();
    }
    lines_.clear();

    for (MeshRenderer* renderer : MeshRenderer::live()) {
        const Color& color = renderer->color;
        // Fully faded copies cost nothing to leave out; a colour that is not a number would poison the frame.
        if (color.a <= 0 || !finite(color)) {
            continue;
        }
        // A missing name is remembered as the box too, until the library grows and the name is
        // tried again. Replacing a mesh leaves the size alone, but its number stays the same.
        if (renderer->shape != renderer->resolvedShape_ || renderer->resolvedLibrarySize_ != library.size()) {
            renderer->mesh_ = library.resolve(renderer->shape);
            renderer->resolvedShape_ = renderer->shape;
            renderer->resolvedLibrarySize_ = library.size();
        }
        const Transform& transform = renderer->transform();
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        const Vector3 scale = transform.lossyScale();
        const MeshRenderer::Extent extent = renderer->extent();
        if (!position.isFinite() || !scale.isFinite() || !extent.size.isFinite()) {
            continue;
        }
        // The centre is in the object's own axes, so it is scaled, then turned, then moved.
        const Vector3 centre = position + rotation * extent.centre.scaled(scale);
        // The box it fills in the world's units. A closed shape is its own mirror image about its axes, so
        // mirroring is dropped: culling must see its outside.
        Vector3 box = extent.size.scaled(scale);
        // A plane or an added mesh keeps its signs, so a negative scale still mirrors it.
        if (MeshLibrary::closed(renderer->mesh_) || renderer->mesh_ == MeshLibrary::kCapsule) {
            box = {std::abs(box.x), std::abs(box.y), std::abs(box.z)};
        }
        auto& batches = color.a < 1 ? seeThrough_ : solid_;
        if (renderer->mesh_ != MeshLibrary::kCylinder && renderer->mesh_ != MeshLibrary::kCapsule) {
            batches[static_cast<std::size_t>(renderer->mesh_)].push_back(
                makeInstance(centre, rotation, box, *renderer, eye));
            continue;
        }
        // Round shapes are made along y: turned onto their axis, with the size taken into their own axes.
        const Quaternion turned = rotation * turnToAxis(extent.axis);
        // A size of {0.2, 0.2, 1} along z becomes {0.2, 1, 0.2}: the length moves to y, where the
        // mesh has it, and turned lays it back along z.
        const Vector3 own = extent.axis == 0   ? Vector3{box.y, box.x, box.z}
                            : extent.axis == 2 ? Vector3{box.x, box.z, box.y}
                                               : box;
        if (renderer->mesh_ == MeshLibrary::kCylinder) {
            batches[MeshLibrary::kCylinder].push_back(makeInstance(centre, turned, own, *renderer, eye));
            continue;
        }
        // A capsule: a ball at each end of a cylinder.
        const float across = std::max(own.x, own.z);
        const float side = std::max(own.y - across, 0.0f);
        const Vector3 ball{own.x, across, own.z};
        const Vector3 reach = turned * Vector3{0, side / 2, 0};
        batches[MeshLibrary::kCylinder].push_back(
            makeInstance(centre, turned, {own.x, side, own.z}, *renderer, eye));
        batches[MeshLibrary::kSphere].push_back(makeInstance(centre + reach, turned, ball, *renderer, eye));
        batches[MeshLibrary::kSphere].push_back(makeInstance(centre - reach, turned, ball, *renderer, eye));
    }

    for (const LineRenderer* line : LineRenderer::live()) {
        const Color& c = line->color;
        if (c.a <= 0 || !finite(c) || !line->start.isFinite() || !line->end.isFinite() ||
            !std::isfinite(line->width) || line->width <= 0) {
            continue;
        }
        // A line is sorted by its midpoint, as its ends may lie at very different distances.
        const Vector3 middle = (line->start + line->end) * 0.5f - eye;
        lines_.push_back({{line->start.x, line->start.y, line->start.z},
                          line->width,
                          {line->end.x, line->end.y, line->end.z},
                          middle.dot(middle),
                          {c.r, c.g, c.b, c.a}});
    }

    // Squared distances sort in the same order as distances, so no root is needed. The order holds
    // within one batch, not between meshes, and solid batches stay in gathering order.
    const auto farToNear = [](const auto& a, const auto& b) { return a.depth > b.depth; };
    for (auto& batch : seeThrough_) {
        std::sort(batch.begin(), batch.end(), farToNear);
    }
    std::sort(lines_.begin(), lines_.end(), farToNear);
}

}  // namespace platform
