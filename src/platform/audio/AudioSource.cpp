/*
 * Keeps playback state as arithmetic on the listener's clock, with no update per frame. A position
 * is what was stored at the anchor plus the clock time since then, scaled by the pitch; the main
 * clip and all one-shots share that one anchor. Whatever changes how time is counted must
 * therefore call rebase first, which folds the elapsed part into the stored positions and moves
 * the anchor to now. Queries compute from the same values without changing them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

// Two clock seconds at pitch 1.5 or -1.5 give 3 clip seconds. While paused it is 0, because pause
// has already folded in what was played.
double AudioSource::sinceAnchor() const {
    return paused_ ? 0.0 : (AudioListener::clock() - anchor_) * std::abs(static_cast<double>(pitch_));
}

bool AudioSource::clipGoesOn(double position) const {
    // A looping clip never ends, unless it is empty and there is nothing to go round.
    return loop_ ? clip.length() > 0 : position < clip.length();
}

double AudioSource::mainPosition() const {
    const double position = position_ + sinceAnchor();
    return loop_ && clip.length() > 0 ? std::fmod(position, static_cast<double>(clip.length())) : position;
}

// The elapsed part is read once, before the anchor moves; moving the anchor first would lose it.
// Clips and one-shots that have run out are dropped here.
void AudioSource::rebase() {
    const double played = sinceAnchor();
    if (playing_) {
        position_ = mainPosition();
        playing_ = clipGoesOn(position_);
    }
    for (OneShot& shot : oneShots_) {
        shot.position += played;
    }
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.position >= shot.clip.length(); });
    anchor_ = AudioListener::clock();
}

void AudioSource::setLoop(bool loop) {
    // A clip that stops looping plays out the round it is in.
    rebase();
    // Set after the rebase, which wraps by the old setting: a 4 s loop that has run for 10 s is
    // left at 2 s and has 2 s to go.
    loop_ = loop;
}

void AudioSource::setVolume(float volume) {
    // Clamping would let a NaN through, so it is refused first.
    if (std::isnan(volume)) {
        Log::error("audio source \"{}\": volume {} refused", gameObject().id(), volume);
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        Log::error("audio source \"{}\": pitch {} refused", gameObject().id(), pitch);
        return;
    }
    // Time already elapsed must be counted at the old pitch.
    rebase();
    pitch_ = pitch;
}

void AudioSource::play() {
    if (clip.empty()) {
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::log("audio source \"{}\": not played, the source is disabled", gameObject().id());
        return;
    }
    // Even for a paused source this moves the anchor to now, so clearing paused_ below does not
    // count the pause as played. One-shots held by the pause go on again too.
    rebase();
    position_ = 0;
    playing_ = true;
    paused_ = false;
    playSerial_ = nextSerial_++;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::pause() {
    if (paused_) {
        return;
    }
    // Must come before paused_ is set, after which sinceAnchor reads 0 and the elapsed part would
    // be lost.
    rebase();
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    // Leaves the paused time out of the positions.
    anchor_ = AudioListener::clock();
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (oneShot.empty()) {
        Log::error("audio source \"{}\": playOneShot needs a clip", gameObject().id());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::log("audio source \"{}\": {} not played, the source is disabled", gameObject().id(),
                 oneShot.name());
        return;
    }
    // The new one-shot starts at 0 on the shared anchor; without the rebase it would begin as far
    // in as the time since the last one.
    rebase();
    oneShots_.push_back(OneShot{oneShot, 0, std::clamp(volumeScale, 0.0f, 1.0f), nextSerial_++});
}

bool AudioSource::isPlaying() const {
    if (paused_) {
        return false;
    }
    // playing_ stays true after a clip runs out until the next rebase, so the position is tested
    // as well.
    if (playing_ && clipGoesOn(mainPosition())) {
        return true;
    }
    const double played = sinceAnchor();
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [played](const OneShot& shot) { return shot.position + played < shot.clip.length(); });
}

// Appends to the list without clearing it. Sounds that have run out but are not yet dropped are
// left out.
void AudioSource::voices(std::vector<Voice>& out) const {
    if (playing_) {
        if (const double position = mainPosition(); clipGoesOn(position)) {
            out.push_back(Voice{playSerial_, clip, position, 1, loop_});
        }
    }
    const double played = sinceAnchor();
    for (const OneShot& shot : oneShots_) {
        if (const double position = shot.position + played; position < shot.clip.length()) {
            out.push_back(Voice{shot.serial, shot.clip, position, shot.volumeScale, false});
        }
    }
}

float AudioSource::time() const {
    // The cap holds a finished clip at its length until a rebase clears playing_.
    return playing_ ? static_cast<float>(std::min(mainPosition(), static_cast<double>(clip.length()))) : 0.0f;
}

void AudioSource::onEnable() {
    if (playOnAwake) {
        play();
    }
}

// Positions are forgotten, so enabling again starts from the beginning or stays silent, as
// playOnAwake says.
void AudioSource::onDisable() {
    stop();
}

namespace {

// ".playing": whether the object's audio source plays; an object without one answers for its animation.
[[maybe_unused]] const bool playingProperty = ObjectProperties::add("playing", [](GameObject& object) {
    std::optional<Location> at;
    if (AudioSource* source = object.getComponent<AudioSource>()) {
        at.emplace();
        at->read = [source] { return std::string(source->isPlaying() ? "true" : "false"); };
        at->write = [source](std::string_view text, std::string& why) {
            bool playing = false;
            if (!boolType()->parse(text, &playing, why)) {
                return false;
            }
            // Writing true to a source already playing restarts its clip.
            playing ? source->play() : source->stop();
            return true;
        };
    }
    return at;
});

}  // namespace

REGISTER_TYPE(AudioSource) {
    // Loop, volume and pitch go through their setters, so that values set from outside are
    // rebased, checked and clamped as well.
    type.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
        .property("enabled", &AudioSource::enabled, &AudioSource::setEnabled)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop)
        .operation("pause", &AudioSource::pause)
        .operation("unPause", &AudioSource::unPause)
        .operation("isPlaying", &AudioSource::isPlaying)
        .operation("playOneShot", &AudioSource::playOneShot);
}

}  // namespace platform
