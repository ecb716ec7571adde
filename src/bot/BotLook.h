#pragma once

#include "bot/BotFighterSettings.h"
#include "platform/core/Vector3.h"

class BotHands;
class BotSight;

// Turns the view as a player's thumb does: each frame a share of what is left to turn, through the look
// axes. How far a unit of input turns the view is not assumed: it is measured from what the last frame's
// input did, so the aim closes on its target whatever the sensitivity.
class BotLook {
  public:
    explicit BotLook(const BotFighterSettings& settings) : settings_(settings) {}

    void beginLevel();
    // Towards a heading and a pitch (degrees, as BotSight gives them). Returns the error left, in degrees.
    float turnTo(const BotSight& sight, BotHands& hands, float yaw, float pitch);
    // The same, from a view that stands at yawNow and pitchNow.
    float turn(float yawNow, float pitchNow, BotHands& hands, float yaw, float pitch);
    // Towards a point in the world.
    float lookAt(const BotSight& sight, BotHands& hands, platform::Vector3 point);
    // Turns by a steady rate, for looking round.
    void sweep(const BotSight& sight, BotHands& hands, float degrees);
    void hold(BotHands& hands);

    [[nodiscard]] static float headingTo(platform::Vector3 from, platform::Vector3 to);
    [[nodiscard]] static float pitchTo(platform::Vector3 from, platform::Vector3 to);
    [[nodiscard]] static float wrap(float degrees);

  private:
    // Learns the degrees a unit turns from how far the view went for last frame's input.
    void measure(float yawNow, float pitchNow);
    void send(BotHands& hands, float yawInput, float pitchInput);

    const BotFighterSettings& settings_;
    float yawPerUnit_ = 1;
    float pitchPerUnit_ = 1;
    float lastYawInput_ = 0;
    float lastPitchInput_ = 0;
    float lastYaw_ = 0;
    float lastPitch_ = 0;
    bool measured_ = false;
};
