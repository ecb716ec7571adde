#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/Vector2.h"

namespace platform {

// What kind of on-screen control a touch lands on.
enum class TouchControlKind { Joystick, LookArea, Button };

// One on-screen control: where it sits (fractions of the screen, its top-left corner from the screen's top
// left), what it looks like, and the axis or button names it feeds.
struct TouchControl {
    std::string name;  // the button's name, or the joystick's / look area's axis prefix ("Joystick Move")
    TouchControlKind kind = TouchControlKind::Button;
    float x = 0;
    float y = 0;
    float width = 0.1f;
    float height = 0.1f;
    std::string sprite;
    // The widget that shows the control, if any: while it is hidden the control takes no touches, so a
    // button the screen has put away cannot be pressed blind.
    ObjectRef object;
    // A button's going down and coming up, by finger or by the snapshot's button of the same name.
    SceneEvent<> onPress;
    SceneEvent<> onRelease;
};

// The touch-controls kit: the on-screen layout, and axis and button queries by name. Each answer combines
// the frame's input snapshot (keyboard, console) with the fingers on the controls:
//  - a joystick gives "<name> X" and "<name> Y" in [-1, 1] from the finger's offset from its centre (up is
//    positive Y);
//  - a look area gives "<name> X" and "<name> Y" from the finger's movement since the last frame, times
//    lookSensitivity per pixel;
//  - a button is held while a finger that began on a button rests on it, several at once.
// Touch positions are pixels from the screen's top left (platform/device/Screen gives its size). Fingers are
// sorted to controls once a frame, on the first query or at the kit's update, whichever is first.
class TouchControls : public Behaviour {
  public:
    std::vector<TouchControl> controls;
    float lookSensitivity = 0.1f;

    // The scene's controls; the last created wins. Without one the queries answer from the snapshot alone.
    static inline Ref<TouchControls> current;

    void awake() override;
    void update() override;

    [[nodiscard]] static float getAxis(std::string_view name);
    [[nodiscard]] static float getAxisRaw(std::string_view name);
    [[nodiscard]] static bool getButton(std::string_view name);
    [[nodiscard]] static bool getButtonDown(std::string_view name);

  private:
    struct Finger {
        int id = 0;
        int control = -1;  // index of the control it began on; -1 for none
        Vector2 last;
    };
    struct AxisShare {
        std::string name;
        float value = 0;
        bool clamped = false;  // a joystick's share, kept within [-1, 1] together with the snapshot's
    };

    // Sorts this frame's fingers to the controls, once a frame.
    void refresh();
    [[nodiscard]] int controlAt(Vector2 position) const;
    [[nodiscard]] bool contains(const TouchControl& control, Vector2 position) const;
    [[nodiscard]] bool takesTouches(const TouchControl& control) const;
    void addAxis(const std::string& name, float value, bool clamped);
    // Calls the buttons' press and release events as their combined state changed since the last frame.
    void announceButtons();

    [[nodiscard]] float touchAxis(std::string_view name, bool& clamped) const;
    [[nodiscard]] bool touchHeld(std::string_view name) const;
    [[nodiscard]] bool touchHeldBefore(std::string_view name) const;

    // A value from the snapshot, or 0 (said once while it lasts) when it is not a number.
    static float finite(std::string_view what, float value);

    std::vector<Finger> fingers_;
    std::vector<AxisShare> axes_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> heldBefore_;
    std::vector<bool> buttonWasHeld_;  // by control index, for the press and release events
    std::uint64_t refreshedFrame_ = 0;
    bool refreshed_ = false;

    static inline std::set<std::string, std::less<>> notANumber_;
};

}  // namespace platform
