#pragma once

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

// The pointer as the frame sees it. The window (or the console's `drag`) reports a drag across an object's
// collider; the next frame's input step makes it the frame's pointer movement and sends the drag event to
// the behaviours on that object.
class Input {
  public:
    // The pointer's movement this frame: "Mouse X" (horizontal) and "Mouse Y"; 0 without a drag. Any other
    // name reads 0, with one error line.
    [[nodiscard]] static float getAxis(std::string_view name);

    // A drag across the object by (dx, dy), delivered at the next frame's input step. Refused, with one error
    // line, for an object that is not active, has no collider, or a movement that is not finite.
    static bool dragPointer(GameObject& object, float dx, float dy = 0);
    // Whether the object has something a pointer can meet: a physics or a 2D collider.
    [[nodiscard]] static bool hasCollider(const GameObject& object);

    // The frame loop's input step: the pending drag becomes this frame's, and its event is sent.
    static void sample();
    static void reset();

  private:
    static inline Ref<GameObject> pendingObject_;
    static inline float pendingX_ = 0;
    static inline float pendingY_ = 0;
    static inline float mouseX_ = 0;
    static inline float mouseY_ = 0;
};

}  // namespace platform
