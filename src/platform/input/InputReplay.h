#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/input/InputRecording.h"
#include "platform/input/InputSource.h"

namespace platform {

// A recording's input fed back, frame by frame: each frame's snapshot changes as recorded, and the user's
// acts made again at the same point, the frame's input step. Added after every other source, it has the last
// word on the snapshot, as the recorded sources had.
class InputReplay : public InputSource {
  public:
    // Makes a recorded act again; false when it found nothing to act on.
    using Actor = std::function<bool(const InputRecording::Act& act)>;
    // Sets the screen's size as the game sees it.
    using ScreenSetter = std::function<void(int width, int height)>;

    InputReplay(InputRecording recording, Actor actor, ScreenSetter screen);

    // The next frame's length, its input kept for its input step; nothing once every frame has been given.
    std::optional<double> beginFrame();
    void feed(InputState& frame) override;

    [[nodiscard]] const InputRecording& recording() const { return recording_; }
    [[nodiscard]] std::uint64_t framesGiven() const { return given_; }
    // The first frame (from 1) whose act found nothing to act on: the game has gone another way than it did.
    [[nodiscard]] std::optional<std::uint64_t> firstAstray() const { return astray_; }

  private:
    InputRecording recording_;
    Actor actor_;
    ScreenSetter screen_;
    InputRecording::Frame frame_;
    bool pending_ = false;
    int width_;
    int height_;
    std::uint64_t given_ = 0;
    std::optional<std::uint64_t> astray_;
};

}  // namespace platform
