#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/render/Camera.h"

namespace platform {

// Where a canvas is drawn: over the screen, in front of a camera, or as an object in the world.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of widgets. Its widgets are laid out at the reference resolution and the whole is scaled
// to the screen: matchWidthOrHeight 0 follows the screen's width, 1 its height, between them a blend, so a
// screen of another shape keeps the layout readable.
class Canvas : public Behaviour {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // the camera it is drawn through, in the camera mode
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    // Canvases draw in this order, lowest first; equal orders keep the hierarchy's order.
    int sortingOrder = 0;

    // Screen pixels per canvas unit on a screen of this size; 1 for a reference resolution that is no size.
    [[nodiscard]] float scaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace platform
