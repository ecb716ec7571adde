#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/InputRecording.h"

namespace platform {

class Engine;
class InputReplay;
class PreferenceStore;

// A recorded run played again: the file read and checked whole against these assets, the run's start made
// as it was (store, clock, network, screen), its frames fed back, and at the end a check that the run ended
// as the recording says it did.
class ReplayedRun {
  public:
    // Nothing, with why, when the file is damaged, of another format version or of other assets.
    [[nodiscard]] static std::unique_ptr<ReplayedRun> open(const std::filesystem::path& file,
                                                           const std::filesystem::path& assets,
                                                           std::string& why);
    ReplayedRun(const ReplayedRun&) = delete;
    ReplayedRun& operator=(const ReplayedRun&) = delete;
    ~ReplayedRun();

    [[nodiscard]] const InputRecording::Header& header() const { return header_; }
    [[nodiscard]] const InputRecording::Ending& ending() const { return ending_; }

    // Before the first scene loads: the store as the recording started (filled in when it is empty; refused,
    // with why, when it holds anything else), and the phone's clock, network and screen.
    bool prepare(PreferenceStore& store, std::string& why);
    // The replay joins the engine's input, after every source it has now.
    void attach(Engine& engine);
    // The next frame's length; nothing after the last.
    [[nodiscard]] std::optional<double> nextFrame();
    [[nodiscard]] std::uint64_t framesGiven() const;
    // Once the run is over: whether it ended as recorded (every frame given, every act taken, the same store
    // and the same output); why not.
    [[nodiscard]] bool endedAsRecorded(std::string_view report, std::string& why) const;

  private:
    ReplayedRun() = default;

    InputRecording::Header header_;
    InputRecording::Ending ending_;
    std::unique_ptr<InputReplay> unattached_;
    InputReplay* replay_ = nullptr;  // the engine's input owns it once attached
};

}  // namespace platform
