#pragma once

#include <cstdint>

namespace platform {

// The engine's clocks. Scaled time drives play; unscaled and real time go on while the game is paused.
class Time {
  public:
    static constexpr double kMaximumFrameTime = 1.0 / 3.0;
    static constexpr float kFixedDeltaTime = 0.02f;

    // Scaled frame time; inside a fixed step it is the fixed step's length.
    [[nodiscard]] static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    [[nodiscard]] static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    [[nodiscard]] static float fixedDeltaTime() { return kFixedDeltaTime; }
    [[nodiscard]] static float timeScale() { return timeScale_; }
    // Refuses (one error line) a scale that is negative or not a number.
    static bool setTimeScale(float scale);
    [[nodiscard]] static double time() { return time_; }
    [[nodiscard]] static double unscaledTime() { return unscaledTime_; }
    [[nodiscard]] static double realtimeSinceStartup() { return realtime_; }
    [[nodiscard]] static std::uint64_t frameCount() { return frameCount_; }
    [[nodiscard]] static bool inFixedStep() { return inFixedStep_; }

    // Driven by the engine's frame loop only.
    static void reset();
    static void beginFrame(double seconds);
    // How many fixed steps the accumulated scaled time holds; takes them off the accumulator.
    static int takeFixedSteps();
    static void setInFixedStep(bool inside) { inFixedStep_ = inside; }

  private:
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double realtime_ = 0;
    static inline double fixedAccumulator_ = 0;
    static inline std::uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace platform
