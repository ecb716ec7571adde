#pragma once

namespace platform {

class InputState;

// Something that input comes from: the console's scripted input, the pointer's drag across an object, the
// window's keyboard, mouse and touch. Each keeps what it heard since the last frame and hands it over at the
// frame's input step, so nothing it hears in the middle of a frame reaches that frame.
class InputSource {
  public:
    InputSource() = default;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;
    virtual ~InputSource() = default;

    // Writes what happened since the last frame into the frame's state, in the order it happened.
    virtual void feed(InputState& frame) = 0;
    // Once every source has fed the frame: for input that also goes to objects (a drag to the object it
    // crossed), which should read the finished state.
    virtual void afterSample() {}
};

}  // namespace platform
