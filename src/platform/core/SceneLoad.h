#pragma once

namespace platform {

// The handle of an asynchronous scene load. Progress climbs to 0.9 and stays there while activation is held;
// once allowed, the load finishes at the end of a frame, replacing the current scene, and is done.
class SceneLoad {
  public:
    static constexpr float kHeldProgress = 0.9f;

    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // A load that another load overtook, or whose file could not be read: it never finishes.
    [[nodiscard]] bool discarded() const { return discarded_; }

  private:
    friend class SceneManager;

    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    bool discarded_ = false;
};

}  // namespace platform
