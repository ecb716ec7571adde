/*
 * Turns the view towards a heading and pitch by writing look-axis inputs, a share of the remaining
 * error at a time. A turning call first measures how many degrees the previous input turned the
 * view, then divides the step it wants by that learned rate and sends the result. Sending also
 * stores the input, which the next call's measurement depends on, so the turning calls are meant
 * to come once a frame, with hold ending a run of them.
 */
#include "bot/BotLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bot/BotHands.h"
#include "bot/BotSight.h"

using platform::Vector3;

namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
// Inputs this small turn too little to learn from.
constexpr float kMeasurable = 0.2f;

}  // namespace

void BotLook::beginLevel() {
    yawPerUnit_ = settings_.sensitivityGuess;
    pitchPerUnit_ = settings_.sensitivityGuess;
    lastYawInput_ = 0;
    lastPitchInput_ = 0;
    measured_ = false;
}

float BotLook::wrap(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350
    // becomes -10, and -540 becomes -180.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) {
        degrees -= 360;
    } else if (degrees < -180) {
        degrees += 360;
    }
    return degrees;
}

float BotLook::headingTo(Vector3 from, Vector3 to) {
    // x comes before z, so heading 0 looks along +z and 90 along +x.
    return std::atan2(to.x - from.x, to.z - from.z) * kDegrees;
}

float BotLook::pitchTo(Vector3 from, Vector3 to) {
    const Vector3 offset = to - from;
    return std::atan2(offset.y, std::hypot(offset.x, offset.z)) * kDegrees;
}

void BotLook::measure(float yawNow, float pitchNow) {
    // After beginLevel or hold there is no earlier view to compare with, so the first call only
    // records.
    if (measured_) {
        // A slow blend: one frame's reading can be off where the pitch met its stop.
        const float turned = wrap(yawNow - lastYaw_);
        if (std::abs(lastYawInput_) >= kMeasurable) {
            const float rate = turned / lastYawInput_;
            // A view that did not answer the input at all would drag the estimate towards zero, so
            // such a reading is dropped. Otherwise the estimate goes halfway: from 1, an input of
            // 0.5 that turned 1.5 degrees reads as 3 and gives 2.
            if (std::isfinite(rate) && std::abs(rate) > 0.01f) {
                yawPerUnit_ += (rate - yawPerUnit_) * 0.5f;
            }
        }
        const float tilted = pitchNow - lastPitch_;
        if (std::abs(lastPitchInput_) >= kMeasurable && std::abs(pitchNow) < 75) {
            const float rate = tilted / lastPitchInput_;
            if (std::isfinite(rate) && std::abs(rate) > 0.01f) {
                pitchPerUnit_ += (rate - pitchPerUnit_) * 0.5f;
            }
        }
    }
    measured_ = true;
    lastYaw_ = yawNow;
    lastPitch_ = pitchNow;
}

namespace {

// A measured rate near zero would blow the next input up; keep its sign, not its smallness.
float usable(float perUnit) {
    return std::abs(perUnit) < 0.05f ? std::copysign(0.05f, perUnit) : perUnit;
}

}  // namespace

void BotLook::send(BotHands& hands, float yawInput, float pitchInput) {
    lastYawInput_ = yawInput;
    lastPitchInput_ = pitchInput;
    hands.setAxis(settings_.lookX, yawInput);
    hands.setAxis(settings_.lookY, pitchInput);
}

float BotLook::turnTo(const BotSight& sight, BotHands& hands, float yaw, float pitch) {
    return turn(sight.yaw(), sight.pitch(), hands, yaw, pitch);
}

float BotLook::turn(float yawNow, float pitchNow, BotHands& hands, float yaw, float pitch) {
    measure(yawNow, pitchNow);
    const float yawError = wrap(yaw - yawNow);
    const float pitchError = pitch - pitchNow;
    // With a gain of 0.5 and a maxTurn of 10, an error of 60 asks for 30 and is cut to 10; at 2
    // degrees a unit the input is then 5.
    const float yawStep = std::clamp(yawError * settings_.aimGain, -settings_.maxTurn, settings_.maxTurn);
    const float pitchStep = std::clamp(pitchError * settings_.aimGain, -settings_.maxTurn, settings_.maxTurn);
    send(hands, yawStep / usable(yawPerUnit_), pitchStep / usable(pitchPerUnit_));
    // The error as it stood before this step, both axes in one figure.
    return std::hypot(yawError, pitchError);
}

float BotLook::lookAt(const BotSight& sight, BotHands& hands, Vector3 point) {
    return turnTo(sight, hands, headingTo(sight.eye(), point), pitchTo(sight.eye(), point));
}

void BotLook::sweep(const BotSight& sight, BotHands& hands, float degrees) {
    measure(sight.yaw(), sight.pitch());
    // The pitch is brought back to level while the yaw goes round.
    const float pitchStep =
        std::clamp(-sight.pitch() * settings_.aimGain, -settings_.maxTurn, settings_.maxTurn);
    send(hands, degrees / usable(yawPerUnit_), pitchStep / usable(pitchPerUnit_));
}

void BotLook::hold(BotHands& hands) {
    send(hands, 0, 0);
    measured_ = false;
}
