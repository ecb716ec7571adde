#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/InputSource.h"

namespace platform {

// Input told in words, by the console (or a test): axes and buttons that stay as set until changed, and taps.
// What it is told reaches the next frame's input step.
class ConsoleInputSource : public InputSource {
  public:
    // False, and nothing changes, for an empty name or a value that is not finite.
    bool setAxis(std::string_view name, float value);
    bool press(std::string_view name);
    bool release(std::string_view name);
    // Down in the next frame, up in the one after.
    bool tap(std::string_view name);
    // The pointer goes to this screen point (pixels from the top left); false for a point that is not finite.
    bool placePointer(Vector2 at);
    // Every held button goes up and every axis back to 0.
    void clear();

    // What it holds as the next frame will read it: buttons down, and axes that are not 0.
    [[nodiscard]] const std::set<std::string, std::less<>>& heldButtons() const { return held_; }
    [[nodiscard]] const std::map<std::string, float, std::less<>>& axes() const { return axes_; }

    void feed(InputState& frame) override;

  private:
    struct Change {
        enum class Kind { Axis, Press, Release, Pointer } kind;
        std::string name;
        float value = 0;
        Vector2 at = {};
    };

    std::vector<Change> next_;             // for the next frame
    std::vector<std::string> tapsToLift_;  // released in the frame after the next
    std::set<std::string, std::less<>> held_;
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace platform
