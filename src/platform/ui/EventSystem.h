#pragma once

#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/InputSource.h"
#include "platform/ui/UiLayout.h"

namespace platform {

class Dropdown;
class HorizontalScrollSnap;
class InputState;
class World;

// The pointer on the screens: a press and release on the topmost widget under the pointer clicks its button,
// flips its toggle or opens its drop-down (and a press on an open drop-down's option chooses it); a press
// that moves further than the drag threshold drags the scroll view it is in instead, which snaps to a page on
// release; and a press on an object with a collider drags across it for its onMouseDrag behaviours. It reads
// only the frame's input state: the pointer's position (screen pixels from the top left) and the button
// "Pointer", whoever feeds them, so it works headless as it does in the window.
class EventSystem : public InputSource {
  public:
    static constexpr std::string_view kPointerButton = "Pointer";
    // Screen pixels a press may wander before it counts as a drag.
    static constexpr float kDragThreshold = 10;

    // The running engine's, or nothing between engines.
    [[nodiscard]] static EventSystem* current();

    void feed(InputState&) override {}
    // Once the frame's input is whole: the pointer's press, drag and release against the screens as laid out
    // for the screen's size.
    void afterSample() override;

    // One frame's pointer against the world's screens; afterSample does this with the running engine's.
    void process(const InputState& frame, World& world, int width, int height);

    // The selectable held down under the pointer (drawn pressed), if any.
    [[nodiscard]] GameObject* pressed() const { return pressed_.get(); }
    // The drop-down whose options are showing, if any.
    [[nodiscard]] Dropdown* openDropdown() const;
    void closeDropdown() { open_ = nullptr; }

    // The topmost widget under the point that catches the pointer (an image, text or raw image that is
    // drawn, a selectable, a scroll view or a 2D collider), or nothing.
    [[nodiscard]] static GameObject* hitTest(const std::vector<UiNode>& nodes, Vector2 point);
    // Where option `index` of an open drop-down lies: a row the drop-down's size below it, or above it when
    // the rows would leave the bottom of the screen.
    [[nodiscard]] static UiPlacement optionPlacement(const UiPlacement& dropdown, int index, int count,
                                                     int screenHeight);

  private:
    void press(Vector2 at, World& world, int width, int height);
    void release(Vector2 at, World& world, int width, int height);
    bool chooseOption(Vector2 at, int width, int height);

    std::vector<UiNode> nodes_;   // scratch, kept only for its room
    Ref<GameObject> pressed_;     // the selectable the press began on
    Ref<GameObject> scrollView_;  // the scroll view the press may drag
    Ref<GameObject> dragged_;     // the object with a collider the press began on
    Ref<GameObject> open_;        // the drop-down whose options show
    Vector2 pressedAt_;
    bool held_ = false;
    bool scrolling_ = false;
};

}  // namespace platform
