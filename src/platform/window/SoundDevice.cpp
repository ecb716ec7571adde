/*
 * Opens an SDL audio device and lets SDL's audio thread pull mono float samples from the mixer.
 * The frame loop pushes the scene's sounds into the same mixer through submit(), so the mixer is
 * what the two threads share. Opening builds the synthesiser and mixer before playback starts, and
 * closing stops the device before it destroys them.
 */
#include "platform/window/SoundDevice.h"

#include <SDL.h>

#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

namespace platform {

SoundDevice::~SoundDevice() {
    close();
}

// A second call while open returns true at once and does not look at the recipes it was given.
bool SoundDevice::open(const std::filesystem::path& recipes) {
    if (isOpen()) {
        return true;
    }
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::error("sound: no audio ({}); the game goes on silent", SDL_GetError());
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &SoundDevice::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // SDL converts to whatever the device takes, so the mixer always makes mono floats at the rate it got.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log::error("sound: no audio device ({}); the game goes on silent", SDL_GetError());
        // No device is held yet, so this only gives back the audio subsystem started above.
        close();
        return false;
    }
    std::filesystem::path file = recipes;
    if (file.empty()) {
        file = (Runtime::running() ? Runtime::scenes().assetDirectory()
                                   : std::filesystem::path(STRIKEFORCE_ASSET_DIR)) /
               "data" / "sounds.json";
    }
    // Both use got.freq, the rate SDL granted: if 48000 was asked for and 44100 granted, clips are
    // made and mixed at 44100.
    synth_ = std::make_unique<ClipSynth>(file, got.freq);
    synth_->prepareAll();
    mixer_ = std::make_unique<AudioMixer>(got.freq);
    device_ = device;
    // SDL opens a device paused. Starting it last means the callback does not run while mixer_ is
    // being set.
    SDL_PauseAudioDevice(device_, 0);
    Log::log("sound: {} Hz on \"{}\"", got.freq, SDL_GetCurrentAudioDriver());
    return true;
}

void SoundDevice::submit() {
    if (!isOpen() || !Runtime::running()) {
        return;
    }
    mixer_->submit(AudioMixer::gather(Runtime::world(), *synth_));
}

void SoundDevice::close() {
    if (device_ != 0) {
        // Closing waits for the device's thread, so nothing mixes once the mixer goes.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    mixer_.reset();
    synth_.reset();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

// Runs on SDL's audio thread. With one float channel a frame is one sample, so 4096 bytes are 1024
// frames.
void SoundDevice::fill(void* self, std::uint8_t* stream, int bytes) {
    auto& device = *static_cast<SoundDevice*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    const auto frames = static_cast<std::size_t>(bytes) / sizeof(float);
    if (device.mixer_) {
        device.mixer_->mix(samples, frames);
    } else {
        std::fill(samples, samples + frames, 0.0f);
    }
}

}  // namespace platform
