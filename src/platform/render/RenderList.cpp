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

}  // namespace

std::size_t RenderList::instanceCount() const {
    std::size_t count = lines_.size();
    for (std::size_t mesh = 0; mesh < solid_.size(); ++mesh) {
        count += solid_[mesh].size() + seeThrough_[mesh].size();
    }
    return count;
}

void RenderList::gather(Vector3 eye) {
    MeshLibrary& library = MeshLibrary::instance();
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
        const Quaternion turned = rotation * extent.turn;
        const Vector3 centre = position + rotation * extent.centre.scaled(scale);
        auto& batches = color.a < 1 ? seeThrough_ : solid_;
        if (renderer->mesh_ != MeshLibrary::kCapsule) {
            Vector3 sized = extent.size.scaled(scale);
            // A mirrored closed shape is the same shape wound inside out; unmirrored, culling keeps its
            // outside.
            if (MeshLibrary::closed(renderer->mesh_)) {
                sized = {std::abs(sized.x), std::abs(sized.y), std::abs(sized.z)};
            }
            batches[static_cast<std::size_t>(renderer->mesh_)].push_back(
                makeInstance(centre, turned, sized, *renderer, eye));
            continue;
        }
        // A capsule: a ball at each end of a cylinder, all three in the capsule's own axes.
        const Vector3 capsule{std::abs(extent.size.x), std::abs(extent.size.y), std::abs(extent.size.z)};
        const Vector3 absolute{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
        const float across = std::max(capsule.x, capsule.z);
        const float side = std::max(capsule.y - across, 0.0f);
        const Vector3 ball = Vector3{capsule.x, across, capsule.z}.scaled(absolute);
        const Vector3 reach = rotation * (extent.turn * Vector3{0, side / 2, 0}).scaled(scale);
        batches[MeshLibrary::kCylinder].push_back(makeInstance(
            centre, turned, Vector3{extent.size.x, side, extent.size.z}.scaled(scale), *renderer, eye));
        batches[MeshLibrary::kSphere].push_back(makeInstance(centre + reach, turned, ball, *renderer, eye));
        batches[MeshLibrary::kSphere].push_back(makeInstance(centre - reach, turned, ball, *renderer, eye));
    }

    for (const LineRenderer* line : LineRenderer::live()) {
        const Color& c = line->color;
        if (c.a <= 0 || !finite(c) || !line->start.isFinite() || !line->end.isFinite() ||
            !std::isfinite(line->width) || line->width <= 0) {
            continue;
        }
        const Vector3 middle = (line->start + line->end) * 0.5f - eye;
        lines_.push_back({{line->start.x, line->start.y, line->start.z},
                          line->width,
                          {line->end.x, line->end.y, line->end.z},
                          middle.dot(middle),
                          {c.r, c.g, c.b, c.a}});
    }

    const auto farToNear = [](const auto& a, const auto& b) { return a.depth > b.depth; };
    for (auto& batch : seeThrough_) {
        std::sort(batch.begin(), batch.end(), farToNear);
    }
    std::sort(lines_.begin(), lines_.end(), farToNear);
}

}  // namespace platform
