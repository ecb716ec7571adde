#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"

namespace platform {
class InputState;
}

// What the bot does with the controls in a frame, handed to the input snapshot at the frame's input step as
// any other source's input is: axes and buttons by their input names, and clicks of the pointer.
class BotHands {
  public:
    // Held until set again.
    void setAxis(std::string_view name, float value);
    void hold(std::string_view name, bool held);
    // Down this frame, up the next.
    void tap(std::string_view name);
    // The pointer placed on the point and pressed this frame, let go there the next, as a finger's tap on a
    // button is.
    void click(platform::Vector2 at);
    // Lets go of everything: axes to 0, buttons up.
    void releaseAll();

    // True while a tap or click is still to be let go, so that the next one waits for it.
    [[nodiscard]] bool busy() const { return !releaseNext_.empty() || clickPending_; }

    // Writes this frame's input into the frame's state.
    void feed(platform::InputState& frame);

  private:
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, bool, std::less<>> held_;
    std::map<std::string, bool, std::less<>> written_;
    std::vector<std::string> tapNow_;
    std::vector<std::string> releaseNext_;
    bool clickPending_ = false;
    platform::Vector2 clickAt_;
};
