#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"

namespace platform {

class Engine;
class PreferenceStore;

// A run written down as it goes: what it started from (assets, seed, the phone's clock, network and screen,
// the preference store), every frame's input and the user's acts on the SDKs' screens, and how it ended.
class RecordedRun {
  public:
    struct Start {
        std::filesystem::path file;
        std::filesystem::path assets;
        std::uint64_t seed = 0;
        std::string run = "player";  // or "bot", with its range
        std::string range;
        bool keyClicks = false;  // the window's key map clicks screen buttons in this run
    };

    // Notes the store's contents now, before the first scene can change them. Nothing, with why, when the
    // assets cannot be read.
    [[nodiscard]] static std::unique_ptr<RecordedRun> prepare(Start start, std::string& why);
    RecordedRun(const RecordedRun&) = delete;
    RecordedRun& operator=(const RecordedRun&) = delete;
    ~RecordedRun();

    // Just before the first frame: the header written, with the clock, network and screen as they are now,
    // and the engine's frames, their input and the user's acts watched from here. False, with why, when the
    // file cannot be made.
    bool start(Engine& engine, std::string& why);
    // The closing lines: whether the run was stopped from outside, and what it wrote on its output.
    bool finish(bool closed, std::string_view report, std::string& why);

    // The store's contents as a recording holds them, and their digest.
    [[nodiscard]] static std::vector<InputRecording::Preference> preferences(const PreferenceStore* store);
    [[nodiscard]] static std::string digest(const std::vector<InputRecording::Preference>& preferences);

  private:
    RecordedRun() = default;
    void letGo();

    InputRecording::Header header_;
    std::filesystem::path file_;
    InputRecorder recorder_;
    Engine* engine_ = nullptr;
};

}  // namespace platform
