#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The countdown a mission phase runs against: when it runs out with a task still open, the level fails.
class Timer : public platform::Behaviour {
  public:
    platform::Ref<platform::Text> _TimerLabel;
    static inline platform::Ref<Timer> _instance;
    float timeLeft = 0;
    bool stop = true;
    float minutes = 0;
    float seconds = 0;
    bool RunOnce = false;
    platform::Ref<platform::GameObject> TimerPanel;

    void awake() override;
    void update() override;

    // Starts, or starts again, at from seconds.
    void startTimer(float from);

  private:
    void countdownStep();
    platform::Task updateLabel();

    platform::TaskHandle label_;
};
