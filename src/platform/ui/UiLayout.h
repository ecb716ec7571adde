#pragma once

#include <array>
#include <vector>

#include "platform/core/Vector2.h"

namespace platform {

class Canvas;
class GameObject;
class World;

// Where a widget is on screen: an affine map from its own space (canvas units, y up, origin at its pivot) to
// screen pixels (y down, origin at the top left), and its rectangle in its own space. Turns, scales and the
// scroll strips' slides of every ancestor are in the map, so a point on screen can be taken back into it.
struct UiPlacement {
    // screen = (a·x + c·y + tx, b·x + d·y + ty)
    float a = 1, b = 0, c = 0, d = -1, tx = 0, ty = 0;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    [[nodiscard]] Vector2 toScreen(Vector2 local) const {
        return {a * local.x + c * local.y + tx, b * local.x + d * local.y + ty};
    }
    // False when the map folds the widget flat (turned edge-on), so nothing can be taken back into it.
    bool toLocal(Vector2 screen, Vector2& local) const;
    [[nodiscard]] bool contains(Vector2 screen) const;
    // Bottom left, top left, top right, bottom right of the rectangle, on screen.
    [[nodiscard]] std::array<Vector2, 4> corners() const;
    [[nodiscard]] Vector2 centre() const;
    [[nodiscard]] float width() const { return xMax - xMin; }
    [[nodiscard]] float height() const { return yMax - yMin; }
    // Screen pixels per unit along the widget's own axes.
    [[nodiscard]] float scaleX() const;
    [[nodiscard]] float scaleY() const;
    // The widget's own x axis against the screen's, in degrees counter-clockwise as the player sees it.
    [[nodiscard]] float rotation() const;
    // Only a scale and a move: drawn as it is, without turning anything.
    [[nodiscard]] bool upright() const { return b == 0 && c == 0 && a >= 0 && d <= 0; }
    [[nodiscard]] bool finite() const;
};

// An axis-aligned box on screen, in pixels.
struct UiBox {
    Vector2 min;
    Vector2 max;

    [[nodiscard]] bool contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// One widget as laid out for a frame.
struct UiNode {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas it belongs to
    UiPlacement placement;
    UiBox clip;  // what of it shows: the screen, or a scroll view's box
    int depth = 0;
};

// The layout of the screens: every canvas scaled from its reference resolution to the screen, every widget
// placed by its anchors, pivot, size and position within its parent, and by its transform.
class UiLayout {
  public:
    // Every active widget of every active, enabled screen canvas, in the order they draw: canvases by sorting
    // order and then as the hierarchy has them, each tree depth first, parents before their children.
    static void build(const World& world, int width, int height, std::vector<UiNode>& nodes);

    // The canvas's own box: the whole screen, in canvas units, centred on the screen.
    [[nodiscard]] static UiPlacement placeCanvas(const Canvas& canvas, int width, int height);
    // A child within its parent's placement; a widget without a rect transform fills its parent.
    [[nodiscard]] static UiPlacement placeChild(const UiPlacement& parent, const GameObject& child);
    // One object's placement, walking up to its root canvas; false when it is on no screen canvas.
    static bool placementOf(const GameObject& object, int width, int height, UiPlacement& placement);
    // The root canvas an object is drawn on, if any.
    [[nodiscard]] static const Canvas* rootCanvasOf(const GameObject& object);
};

}  // namespace platform
