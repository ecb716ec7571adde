#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/Touch.h"

namespace platform {

// What one frame reads of its input: built once at the frame's input step from every source, then left
// alone, so every behaviour of the frame reads the same thing whatever the sources hear meanwhile.
// Names are free: a name nobody feeds reads 0 or false.
class InputState {
  public:
    struct ButtonReading {
        bool held = false;
        bool down = false;  // went down this frame
        bool up = false;    // went up this frame

        constexpr bool operator==(const ButtonReading&) const = default;
    };

    // "Mouse X" and "Mouse Y" add the pointer's movement of the frame to what a source set them to.
    [[nodiscard]] float axis(std::string_view name) const;
    [[nodiscard]] ButtonReading button(std::string_view name) const;
    [[nodiscard]] Vector2 pointerPosition() const { return pointerPosition_; }
    [[nodiscard]] Vector2 pointerMovement() const { return pointerMovement_; }
    [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
    // Everything a source has set, for what must see the whole snapshot (a recording of it): axes without
    // the pointer's movement, and every button the frame knows.
    [[nodiscard]] const std::map<std::string, float, std::less<>>& axes() const { return axes_; }
    [[nodiscard]] const std::map<std::string, ButtonReading, std::less<>>& buttons() const {
        return buttons_;
    }

    // The next frame starts from this one: buttons stay held, axes keep their values, the pointer stays where
    // it is and fingers still down become stationary; what happened only in this frame is forgotten.
    void beginFrame();

    // What sources write while the frame's state is built, in the order things happened.
    void setAxis(std::string_view name, float value);
    void pressButton(std::string_view name);
    void releaseButton(std::string_view name);
    void movePointer(Vector2 by);
    void placePointer(Vector2 at);
    // The pointer is there now without having moved, as a free mouse is when it only hovers or jumps to a
    // press.
    void warpPointer(Vector2 at) { pointerPosition_ = at; }
    // A finger already known by its id is updated, a new one added.
    void setTouch(const Touch& touch);

  private:
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, ButtonReading, std::less<>> buttons_;
    Vector2 pointerPosition_;
    Vector2 pointerMovement_;
    std::vector<Touch> touches_;
};

}  // namespace platform
