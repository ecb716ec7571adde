#pragma once

#include "missions/MoveHelicopter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

// The intro: once the helicopter has landed at the end of its flight, the pilot is shown.
class animaationdata : public platform::Behaviour {
  public:
    // Only Pillolt, helicopter and _MoveHelicopter are used; the rest are the intro scene's own references.
    platform::ObjectRef ProjectData;
    platform::ObjectRef AnimationData;
    platform::ObjectRef Pillolt;
    platform::ObjectRef SkipBtn;
    platform::ObjectRef VehicelCamera;
    float skipbtntime = 0;
    platform::ObjectRef helicopter;
    platform::Ref<MoveHelicopter> _MoveHelicopter;

    void start() override;

    void StartMission() {}

  private:
    // Looks once a frame for the arrival, and shows the pilot on the first frame it finds it.
    platform::Task waitForLanding();
};
