/*
 * Turns the scene's audio sources into mono samples in two halves that meet at one mutex. On the
 * game side a picture of the sounding voices is built and swapped into the pending slot. On the
 * device side each mix first tries to take that picture, matches its voices to those already
 * sounding, then adds them up and clamps the sum. The device side keeps a position of its own per
 * voice, so the game's position counts at a voice's start or after a large drift.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace platform {

// A rate below 1 becomes 1, since mix divides by it.
AudioMixer::AudioMixer(int sampleRate, std::size_t maxVoices)
    : sampleRate_(std::max(sampleRate, 1)), maxVoices_(maxVoices) {
    // Room made now, so that the device's thread never allocates.
    pending_.voices.reserve(maxVoices_);
    current_.voices.reserve(maxVoices_);
    playing_.reserve(maxVoices_);
    next_.reserve(maxVoices_);
}

AudioMixer::Picture AudioMixer::gather(const World& world, ClipSynth& synth) {
    Picture picture;
    picture.volume = AudioListener::volume();
    picture.paused = AudioListener::pause();
    std::vector<AudioSource::Voice> voices;
    for (const AudioSource* source : world.findObjectsOfType<AudioSource>()) {
        if (!source->isActiveAndEnabled()) {
            continue;
        }
        voices.clear();
        source->voices(voices);
        for (const AudioSource::Voice& voice : voices) {
            std::shared_ptr<const ClipSynth::Sound> sound = synth.sound(voice.clip.name());
            if (!sound) {
                continue;  // the synthesiser has said why, once
            }
            // Pitch is split into a speed and a direction because positions count upwards either
            // way. A muted source stays in the picture with gain 0, so its place keeps moving and
            // unmuting picks it up there.
            picture.voices.push_back(Voice{
                .serial = voice.serial,
                .sound = std::move(sound),
                .position = voice.position,
                .length = voice.clip.length(),
                .rate = std::abs(static_cast<double>(source->pitch())),
                .backwards = source->pitch() < 0,
                .gain = source->mute ? 0.0f : source->volume() * voice.volumeScale,
                .loops = voice.loops,
                .held = source->isPaused(),
            });
        }
    }
    return picture;
}

void AudioMixer::submit(Picture picture) {
    if (picture.voices.size() > maxVoices_) {
        picture.voices.resize(maxVoices_);
    }
    {
        const std::lock_guard lock(handOver_);
        std::swap(pending_, picture);
        fresh_ = true;
    }
    // The picture the device never took is let go of here, on the game thread.
}

void AudioMixer::takePicture() {
    {
        // Never wait for the game thread: without the lock, the mix goes on from the picture it has.
        std::unique_lock lock(handOver_, std::try_to_lock);
        // The lock test comes first, since fresh_ may be read only while the lock is held.
        if (!lock.owns_lock() || !fresh_) {
            return;
        }
        std::swap(current_, pending_);
        fresh_ = false;
    }
    next_.clear();
    for (const Voice& voice : current_.voices) {
        Playing playing{voice, voice.position, false};
        for (const Playing& before : playing_) {
            // The serial tells a restart from the same play going on; a restart finds no match and
            // begins at the picture's position.
            if (before.voice.serial != voice.serial || before.voice.sound != voice.sound) {
                continue;
            }
            double gap = std::abs(before.position - voice.position);
            if (voice.loops && voice.length > 0) {
                // Around a loop's seam the short way counts: in a 10 s loop, 9.9 and 0.1 are 0.2 s
                // apart, not 9.8, so the mixer keeps its own place.
                gap = std::min(gap, voice.length - gap);
            }
            if (gap <= kDriftSeconds) {
                playing.position = before.position;
            }
            playing.ended = before.ended;
            break;
        }
        next_.push_back(std::move(playing));
    }
    // Swapping keeps the room reserved in both lists.
    std::swap(playing_, next_);
}

void AudioMixer::mix(float* out, std::size_t frames) {
    takePicture();
    std::fill(out, out + frames, 0.0f);
    if (current_.paused) {
        return;  // the listener's pause holds every sound where it is
    }
    const double second = 1.0 / sampleRate_;
    for (Playing& playing : playing_) {
        const Voice& voice = playing.voice;
        // A loop without length is skipped, as wrapping by 0 would give no number.
        if (playing.ended || voice.held || !voice.sound || (voice.loops && voice.length <= 0)) {
            continue;
        }
        const double step = voice.rate * second;
        const float gain = voice.gain * current_.volume;
        for (std::size_t i = 0; i < frames; ++i) {
            if (!voice.loops && playing.position >= voice.length) {
                playing.ended = true;
                break;
            }
            if (gain != 0) {
                out[i] += gain * voice.sound->at(voice.backwards ? voice.length - playing.position
                                                                 : playing.position);
            }
            playing.position += step;
            if (voice.loops && playing.position >= voice.length) {
                playing.position = std::fmod(playing.position, voice.length);
            }
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace platform
