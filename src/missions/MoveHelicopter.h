#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/core/Vector3.h"

// Flies its helicopter in a straight line to an end point over a fixed time, then says it has arrived; the
// intro waits for that.
class MoveHelicopter : public platform::Behaviour {
  public:
    static constexpr float kFlightSeconds = 50;

    platform::ObjectRef HeliEndPos;  // where the flight ends
    bool HeliReached = false;        // arrived; never goes back

    void start() override;

    // From where the object stands to end, in scaled time, a step each frame; it ends exactly at end.
    platform::Task MoveOverSeconds(platform::ObjectRef objectToMove, platform::Vector3 end, float seconds);
};
