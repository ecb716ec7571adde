#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/ClipSynth.h"

namespace platform {

class World;

// Mixes what the scene's audio sources play into mono samples for a sound device. The game thread hands
// over a picture of the sources once a frame (gather, then submit); the device's thread mixes from the last
// picture it has taken and never touches a game object. Between pictures each sound goes on at its own pace
// on the device's clock, so that frames of uneven length do not make it stutter; a sound the picture puts
// far from where the mixer has it (a hitch of the game) is moved there.
class AudioMixer {
  public:
    // How far, in clip seconds, the mixer's place may be from the game's before it follows the game.
    static constexpr double kDriftSeconds = 0.25;

    struct Voice {
        std::uint64_t serial = 0;
        std::shared_ptr<const ClipSynth::Sound> sound;
        double position = 0;  // clip seconds
        double length = 0;    // of the clip, which the sound repeats or falls silent within
        double rate = 1;      // clip seconds per second
        bool backwards = false;
        float gain = 1;  // the source's volume times the one-shot's, 0 when muted
        bool loops = false;
        bool held = false;  // the source is paused
    };
    struct Picture {
        float volume = 1;  // the listener's
        bool paused = false;
        std::vector<Voice> voices;
    };

    explicit AudioMixer(int sampleRate, std::size_t maxVoices = 256);

    // The picture of the running scene's sources; their clips' sounds from the synthesiser.
    [[nodiscard]] static Picture gather(const World& world, ClipSynth& synth);

    // From the game thread: the picture the next mix starts from. Voices beyond the mixer's room are dropped.
    void submit(Picture picture);
    // From the device's thread: adds nothing but the mix into `out`, which it overwrites.
    void mix(float* out, std::size_t frames);

    [[nodiscard]] int sampleRate() const { return sampleRate_; }

  private:
    struct Playing {
        Voice voice;
        double position = 0;
        bool ended = false;  // played out here; a late picture must not start it again
    };

    void takePicture();

    const int sampleRate_;
    const std::size_t maxVoices_;

    std::mutex handOver_;
    Picture pending_;  // guarded by handOver_
    bool fresh_ = false;

    // The device thread's own.
    Picture current_;
    std::vector<Playing> playing_;
    std::vector<Playing> next_;
};

}  // namespace platform
