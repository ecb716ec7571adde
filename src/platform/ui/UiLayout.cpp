/*
 * Works out where widgets lie on the screen. A placement holds a map from a widget's own units,
 * with y up, to screen pixels, with y down, and the widget's rectangle in those units around its
 * pivot. placeCanvas() makes the first and placeChild() derives each child's from its parent's;
 * build() does this for a whole world and placementOf() for one object. The nodes build() fills in
 * come in drawing order and point straight at the world's objects, so they must not outlive them.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/scrollview/HorizontalScrollSnap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Undoes the placement's map. With a = 2, d = -2, no b or c and the origin at (960, 540), the
// pixel (1000, 500) is 40 right and 40 up, which gives local (20, 20).
bool UiPlacement::toLocal(Vector2 screen, Vector2& local) const {
    const float determinant = a * d - b * c;
    // A widget scaled to nothing or turned edge-on has no inverse. Refusing here avoids the
    // division and means such a widget is never hit.
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-9f) {
        return false;
    }
    const float x = screen.x - tx;
    const float y = screen.y - ty;
    local = {(d * x - c * y) / determinant, (a * y - b * x) / determinant};
    return true;
}

// All four edges count as inside, so a point on the edge two widgets share is in both, and the
// caller's order decides between them.
bool UiPlacement::contains(Vector2 screen) const {
    Vector2 local;
    return toLocal(screen, local) && local.x >= xMin && local.x <= xMax && local.y >= yMin && local.y <= yMax;
}

std::array<Vector2, 4> UiPlacement::corners() const {
    return {toScreen({xMin, yMin}), toScreen({xMin, yMax}), toScreen({xMax, yMax}), toScreen({xMax, yMin})};
}

Vector2 UiPlacement::centre() const {
    return toScreen({(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f});
}

// The length of the mapped x axis, so turning the widget does not change it and mirroring does not
// make it negative.
float UiPlacement::scaleX() const {
    return std::hypot(a, b);
}

float UiPlacement::scaleY() const {
    return std::hypot(c, d);
}

float UiPlacement::rotation() const {
    // Screen y grows downwards, so the angle a player reads is measured against -y.
    return std::atan2(-b, a) * 180.0f / 3.14159265358979f;
}

bool UiPlacement::finite() const {
    for (const float value : {a, b, c, d, tx, ty, xMin, yMin, xMax, yMax}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

// The origin is the screen's centre and the negative d turns y upwards. A 960x540 screen at scale
// 0.5 gives a rectangle 1920 units wide, from -960 to 960, whose edges fall exactly on the
// screen's.
UiPlacement UiLayout::placeCanvas(const Canvas& canvas, int width, int height) {
    const float scale = canvas.scaleFactor(width, height);
    UiPlacement placement;
    placement.a = scale;
    placement.d = -scale;
    placement.tx = static_cast<float>(width) * 0.5f;
    placement.ty = static_cast<float>(height) * 0.5f;
    placement.xMax = static_cast<float>(width) * 0.5f / scale;
    placement.yMax = static_cast<float>(height) * 0.5f / scale;
    placement.xMin = -placement.xMax;
    placement.yMin = -placement.yMax;
    return placement;
}

UiPlacement UiLayout::placeChild(const UiPlacement& parent, const GameObject& child) {
    // Without a rect transform a widget fills its parent, as an empty grouping object should.
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 sizeDelta{0, 0};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    if (const RectTransform* rect = child.getComponent<RectTransform>()) {
        anchorMin = rect->anchorMin;
        anchorMax = rect->anchorMax;
        sizeDelta = rect->sizeDelta;
        pivot = rect->pivot;
        anchoredPosition = rect->anchoredPosition;
    }
    const float parentWidth = parent.width();
    const float parentHeight = parent.height();
    const Vector2 lowAnchor{parent.xMin + anchorMin.x * parentWidth,
                            parent.yMin + anchorMin.y * parentHeight};
    const Vector2 highAnchor{parent.xMin + anchorMax.x * parentWidth,
                             parent.yMin + anchorMax.y * parentHeight};
    // In a parent 1920 wide, anchors 0 and 1 with a sizeDelta of -40 give 1880, while equal
    // anchors span nothing and leave sizeDelta as the whole size.
    const Vector2 size = highAnchor - lowAnchor + sizeDelta;
    const Vector3 moved = child.transform().localPosition();
    // Where the pivot lands, in the parent's units: a point between the anchors in the pivot's
    // proportion, then shifted by both offsets.
    const Vector2 at{lowAnchor.x + (highAnchor.x - lowAnchor.x) * pivot.x + anchoredPosition.x + moved.x,
                     lowAnchor.y + (highAnchor.y - lowAnchor.y) * pivot.y + anchoredPosition.y + moved.y};

    // The transform's turn and scale as they look from in front: a turn about z spins the widget, one about
    // y narrows it as a card turning would.
    const Quaternion turn = child.transform().localRotation();
    const Vector3 scale = child.transform().localScale();
    // Only x and y of the turned axes are used below, so depth is dropped: a turn of 60 degrees
    // about y leaves the x axis half as long.
    const Vector3 xAxis = turn * Vector3{scale.x, 0, 0};
    const Vector3 yAxis = turn * Vector3{0, scale.y, 0};

    UiPlacement placement;
    // The child's axes go through the parent's map, so turns and scales add up down the tree.
    placement.a = parent.a * xAxis.x + parent.c * xAxis.y;
    placement.b = parent.b * xAxis.x + parent.d * xAxis.y;
    placement.c = parent.a * yAxis.x + parent.c * yAxis.y;
    placement.d = parent.b * yAxis.x + parent.d * yAxis.y;
    const Vector2 origin = parent.toScreen(at);
    placement.tx = origin.x;
    placement.ty = origin.y;
    // The pivot is the rectangle's zero point, which makes turns and scales act about it. A size
    // of 100 runs from -50 to 50 with pivot 0.5, and from 0 to 100 with pivot 0.
    placement.xMin = -pivot.x * size.x;
    placement.xMax = (1 - pivot.x) * size.x;
    placement.yMin = -pivot.y * size.y;
    placement.yMax = (1 - pivot.y) * size.y;
    return placement;
}

// The walk does not stop at the first canvas: the topmost one wins, so a nested canvas is laid out
// by its root's scale.
const Canvas* UiLayout::rootCanvasOf(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (const Canvas* canvas = at->gameObject().getComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

bool UiLayout::placementOf(const GameObject& object, int width, int height, UiPlacement& placement) {
    const Canvas* canvas = rootCanvasOf(object);
    if (canvas == nullptr || canvas->renderMode == RenderMode::WorldSpace) {
        return false;
    }
    std::vector<const GameObject*> chain;
    // Sure to end, as the canvas was found on this same path upwards. For the canvas's own object
    // the chain stays empty and the canvas's placement is the answer.
    for (const Transform* at = &object.transform(); &at->gameObject() != &canvas->gameObject();
         at = at->parent()) {
        chain.push_back(&at->gameObject());
    }
    placement = placeCanvas(*canvas, width, height);
    // The chain was gathered from the object upwards, so it is read backwards to place parents
    // first.
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
        placement = placeChild(placement, **link);
    }
    return true;
}

namespace {

UiBox boundsOf(const UiPlacement& placement) {
    // Starts inside out so that the first corner sets both ends. A turned widget gets the upright
    // box around it.
    UiBox box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vector2 corner : placement.corners()) {
        box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
        box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
    }
    return box;
}

// Boxes that do not meet give a min beyond the max: 0 to 10 with 20 to 30 becomes 20 to 10.
UiBox intersect(const UiBox& one, const UiBox& other) {
    return {{std::max(one.min.x, other.min.x), std::max(one.min.y, other.min.y)},
            {std::min(one.max.x, other.max.x), std::min(one.max.y, other.max.y)}};
}

void addTree(GameObject& object, const Canvas& canvas, const UiPlacement& placement, const UiBox& clip,
             int depth, std::vector<UiNode>& nodes) {
    // Added before its children, so they draw over it and are hit first. It keeps the clip it was
    // given; the narrower one applies only to what is inside it.
    nodes.push_back(UiNode{&object, &canvas, placement, clip, depth});
    // A scroll view shows its strip only within its own box.
    const UiBox inner =
        object.getComponent<HorizontalScrollSnap>() != nullptr ? intersect(clip, boundsOf(placement)) : clip;
    for (const Transform* child : object.transform().children()) {
        GameObject& next = child->gameObject();
        if (next.activeInHierarchy()) {
            addTree(next, canvas, UiLayout::placeChild(placement, next), inner, depth + 1, nodes);
        }
    }
}

}  // namespace

void UiLayout::build(const World& world, int width, int height, std::vector<UiNode>& nodes) {
    nodes.clear();
    std::vector<Canvas*> roots;
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->markedForDestruction()) {
            continue;
        }
        Canvas* canvas = object->getComponent<Canvas>();
        if (canvas == nullptr || !canvas->enabled() || canvas->renderMode == RenderMode::WorldSpace) {
            continue;
        }
        const Transform* parent = object->transform().parent();
        // A canvas under another is reached through that one's tree, and listing it here too would
        // add its widgets twice. This holds even if the upper canvas is disabled, and then neither
        // is laid out.
        if (parent == nullptr || rootCanvasOf(parent->gameObject()) == nullptr) {
            roots.push_back(canvas);
        }
    }
    // Has to be stable: orders 5, 0, 5 become 0, 5, 5 with the two fives still in the world's
    // order.
    std::ranges::stable_sort(roots, {}, [](const Canvas* canvas) { return canvas->sortingOrder; });
    const UiBox screen{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
    for (Canvas* canvas : roots) {
        addTree(canvas->gameObject(), *canvas, placeCanvas(*canvas, width, height), screen, 0, nodes);
    }
}

}  // namespace platform
