#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace platform {

// A sound emitter. Headless nothing is heard; what is kept is whether it plays and how far it has got. A clip
// plays for its length in unscaled time divided by the pitch (forever when looping), stands still while the
// source or the listener is paused, and stops when the source is disabled.
class AudioSource : public Behaviour {
  public:
    AudioClip clip;
    bool playOnAwake = true;
    bool mute = false;

    [[nodiscard]] bool loop() const { return loop_; }
    void setLoop(bool loop);
    [[nodiscard]] float volume() const { return volume_; }
    // Clamped to 0..1.
    void setVolume(float volume);
    [[nodiscard]] float pitch() const { return pitch_; }
    // A pitch of 0 holds the sound where it is; a negative pitch plays it as fast backwards.
    void setPitch(float pitch);

    // Plays the clip from its start; nothing without a clip, or while the source is not enabled and active.
    void play();
    // Stops the clip and every one-shot.
    void stop();
    void pause();
    void unPause();
    // Plays a clip once over whatever is playing, without changing the source's clip.
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1);

    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const { return paused_; }

    // What is sounding now, for a sound device: the clip and each one-shot with how far in it is. Each play
    // and each one-shot has a serial of its own, so that a mixer can tell a restart from the same sound
    // going on. A paused source still lists what it holds.
    struct Voice {
        std::uint64_t serial = 0;
        AudioClip clip;
        double position = 0;
        float volumeScale = 1;
        bool loops = false;
    };
    void voices(std::vector<Voice>& out) const;
    // How far into its clip the source is, in seconds.
    [[nodiscard]] float time() const;

    void onEnable() override;
    void onDisable() override;

  private:
    struct OneShot {
        AudioClip clip;
        double position = 0;
        float volumeScale = 1;
        std::uint64_t serial = 0;
    };

    // Clip seconds played since the anchor.
    [[nodiscard]] double sinceAnchor() const;
    [[nodiscard]] double mainPosition() const;
    [[nodiscard]] bool clipGoesOn(double position) const;
    // Folds what has played into the positions, so that the pitch, the loop or the pause can change.
    void rebase();

    std::vector<OneShot> oneShots_;
    double anchor_ = 0;  // on the listener's clock
    double position_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    std::uint64_t playSerial_ = 0;

    static inline std::uint64_t nextSerial_ = 1;
};

}  // namespace platform
