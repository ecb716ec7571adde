#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"

namespace platform {

// A clip-based animation: one clip plays at a time, for its length in scaled time, so it holds while the time
// scale is 0. Headless nothing moves; what is kept is which clip plays and until when.
class Animation : public Behaviour {
  public:
    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip's name
    bool playAutomatically = true;

    // The default clip; false (with one error line) when there is none.
    bool play();
    // A clip by name, from its start (an empty name is the default clip); false (with one error line) for a
    // name the animation does not have.
    bool play(const std::string& name);
    void stop();

    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPlaying(const std::string& name) const;
    // The length of a clip in seconds; 0 (with one error line) for a name the animation does not have.
    [[nodiscard]] float clipLength(const std::string& name) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    [[nodiscard]] const AnimationClip* find(std::string_view name) const;

    std::string playing_;  // empty when stopped
    double startedAt_ = 0;
    float playingLength_ = 0;
};

}  // namespace platform
