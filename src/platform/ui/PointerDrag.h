#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/InputSource.h"

namespace platform {

// The pointer dragged across an object on screen (by the window, or the console's `drag`): at the next
// frame's input step the drag becomes the frame's pointer movement ("Mouse X", "Mouse Y"), and the behaviours
// on that object hear it, reading the finished frame. What a pointer meets on screen is the widgets'
// business, so this lives beside them rather than in physics.
class PointerDrag : public InputSource {
  public:
    // Through the running engine's drag source. Refused, with one error line, without a running engine, for
    // an object that is not active or has no collider, and for a movement that is not finite.
    static bool across(GameObject& object, float dx, float dy = 0);
    // Whether the object has something a pointer can meet: a physics or a 2D collider.
    [[nodiscard]] static bool hasCollider(const GameObject& object);

    bool drag(GameObject& object, float dx, float dy = 0);
    // The pointer, held down, has already moved across the object this frame (the event system saw it there,
    // reading the frame's state): its behaviours hear it at this frame's delivery, with the frame's own
    // movement. The event system's source runs before this one, so its word arrives in time.
    void heldAcross(GameObject& object) { dragged_ = Ref<GameObject>(object); }

    void feed(InputState& frame) override;
    void afterSample() override;

  private:
    Ref<GameObject> pending_;
    float pendingX_ = 0;
    float pendingY_ = 0;
    Ref<GameObject> dragged_;  // the object this frame's drag is delivered to
};

}  // namespace platform
