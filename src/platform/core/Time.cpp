/*
 * Keeps the engine's clocks in static state: beginFrame() advances them once a frame, and
 * takeFixedSteps() then turns the accumulated scaled time into whole fixed steps.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

bool Time::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::error("time: time scale {} refused; it stays {}", scale, timeScale_);
        return false;
    }
    timeScale_ = scale;
    return true;
}

void Time::reset() {
    timeScale_ = 1;
    time_ = 0;
    unscaledTime_ = 0;
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    realtime_ = 0;
    fixedAccumulator_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::beginFrame(double seconds) {
    // A length that is negative or not finite counts as zero, but the frame is still counted.
    seconds = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    // Only realtime_ sees the full length. A stall of 2 seconds at scale 0.5 adds 2 to it, a third
    // to unscaledTime_ and a sixth to time_.
    const double capped = std::min(seconds, kMaximumFrameTime);
    const double scaled = capped * timeScale_;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(capped);
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    unscaledTime_ += capped;
    realtime_ += seconds;
    fixedAccumulator_ += scaled;
}

int Time::takeFixedSteps() {
    // A hair of slack, so that frames of exactly the step's length take exactly one step each.
    constexpr double kSlack = 1e-9;
    int steps = 0;
    // The rest carries over: 0.05 seconds give two steps and leave about 0.01 for the next frame.
    while (fixedAccumulator_ + kSlack >= kFixedDeltaTime) {
        fixedAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    return steps;
}

}  // namespace platform

namespace platform {

// The console reads the clocks as Time.timeScale, Time.time and so on.
REGISTER_TYPE(Time) {
    // setTimeScale returns bool, so a refusal reaches the console; the clocks below have no setter
    // and are read-only.
    type.staticProperty("timeScale", &Time::timeScale, &Time::setTimeScale)
        .staticProperty<double>("time", &Time::time)
        .staticProperty<double>("unscaledTime", &Time::unscaledTime)
        .staticProperty<double>("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .staticProperty<float>("deltaTime", &Time::deltaTime)
        .staticProperty<float>("unscaledDeltaTime", &Time::unscaledDeltaTime);
}

}  // namespace platform
