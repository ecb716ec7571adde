/*
 * Keeps the volume and pause shared by audio sources and turns unscaled time into a clock that
 * leaves out paused spans. setPause notes when a pause began and adds its length to a running
 * total on resume; clock subtracts that total.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/PlatformServices.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

void AudioListener::setVolume(float volume) {
    // std::clamp would let NaN through, since comparisons with it are false.
    if (std::isnan(volume)) {
        Log::error("audio: listener volume {} refused; it stays {}", volume, volume_);
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::setPause(bool pause) {
    // Pausing twice must not move pausedAt_ forward, or the clock would jump.
    if (pause == pause_) {
        return;
    }
    if (pause) {
        pausedAt_ = Time::unscaledTime();
    } else {
        pausedTotal_ += Time::unscaledTime() - pausedAt_;
    }
    pause_ = pause;
}

double AudioListener::clock() {
    // Paused at 10 and resumed at 15, the total is 5, so at 20 the clock reads 15.
    return (pause_ ? pausedAt_ : Time::unscaledTime()) - pausedTotal_;
}

void AudioListener::reset() {
    volume_ = 1;
    pause_ = false;
    pausedAt_ = 0;
    pausedTotal_ = 0;
}

namespace {

// Every engine starts from the start values.
const bool resetWithEngine = PlatformServices::add({"audio listener", &AudioListener::reset, nullptr});

}  // namespace

REGISTER_TYPE(AudioListener) {
    type.staticProperty("volume", &AudioListener::volume, &AudioListener::setVolume)
        .staticProperty("pause", &AudioListener::pause, &AudioListener::setPause);
}

}  // namespace platform
