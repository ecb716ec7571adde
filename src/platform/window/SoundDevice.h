#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipSynth.h"

namespace platform {

// The window's speakers: an SDL2 audio device fed by the mixer from the scene's audio sources, with clips
// made by the synthesiser. Without a device the game goes on silent, its sources keeping their state as
// they always do.
class SoundDevice {
  public:
    static constexpr int kWantedSampleRate = 48000;
    static constexpr int kBufferFrames = 1024;

    SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice();

    // Opens the default device and starts it; false, with one line, when there is none. The recipes are
    // the running engine's assets/data/sounds.json unless a file is named.
    bool open(const std::filesystem::path& recipes = {});
    // Once a frame, from the frame's render step: hands the mixer what the sources play now.
    void submit();
    void close();

    [[nodiscard]] bool isOpen() const { return device_ != 0; }
    [[nodiscard]] int sampleRate() const { return mixer_ ? mixer_->sampleRate() : 0; }

  private:
    static void fill(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    // The synthesiser outlives the mixer, which holds its sounds, and both outlive the device's thread.
    std::unique_ptr<ClipSynth> synth_;
    std::unique_ptr<AudioMixer> mixer_;
};

}  // namespace platform
