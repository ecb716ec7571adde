#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputRecording.h"
#include "platform/input/InputState.h"

namespace platform {

// Writes a run's input as each frame's is sampled, in the recording's format: the frame's length and what
// changed in the snapshot since the last frame, the user's acts of the frame with it; runs of frames in which
// nothing changed take one line. What is written goes to the file as the run goes, so a run that dies leaves
// a file that says it was cut short.
class InputRecorder {
  public:
    // Makes the file and writes the header; false, with why, when the file cannot be made.
    bool open(const std::filesystem::path& file, const InputRecording::Header& header, std::string& why);
    [[nodiscard]] bool isOpen() const { return out_.is_open(); }

    // The length of the frame about to run.
    void frameLength(double seconds) { seconds_ = seconds; }
    // An act of the user's, made at this frame's input step (or since the last one).
    void act(std::string_view name, int argument);
    // The frame's finished input and the screen's size then: written as what changed since the last frame.
    void sampled(const InputState& state, int screenWidth, int screenHeight);
    // The closing lines and the check sum; false, with why, when the file could not be written whole.
    bool finish(InputRecording::Ending ending, std::string& why);

    [[nodiscard]] std::uint64_t frames() const { return frames_; }

  private:
    void write(std::string_view text);
    void writeUnchanged();

    std::ofstream out_;
    std::filesystem::path file_;
    std::uint64_t sum_ = InputRecording::kSumStart;
    InputState last_;  // the last frame's state, as this one started from it
    InputRecording::Frame frame_;
    std::vector<InputRecording::Act> acts_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    double seconds_ = 0;
    double writtenSeconds_ = -1;   // the length the lines say frames have now; none yet
    std::uint64_t unchanged_ = 0;  // frames in which nothing changed, not written yet
    std::uint64_t frames_ = 0;
};

}  // namespace platform
