#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// The ears of the scene. Its volume and pause are global: they apply to every source, whichever object the
// listener component sits on.
class AudioListener : public Behaviour {
  public:
    [[nodiscard]] static float volume() { return volume_; }
    // Clamped to 0..1; a value that is not a number is refused.
    static void setVolume(float volume);
    [[nodiscard]] static bool pause() { return pause_; }
    static void setPause(bool pause);

    // The clock sources play by: unscaled time, standing still while the listener is paused.
    [[nodiscard]] static double clock();

    static void reset();

  private:
    static inline float volume_ = 1;
    static inline bool pause_ = false;
    static inline double pausedAt_ = 0;
    static inline double pausedTotal_ = 0;
};

}  // namespace platform
