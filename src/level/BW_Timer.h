#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "progress/BRINDLEWICK.h"

// The time spent in a level, shown as minutes and seconds, and the stars it earns.
class BW_Timer : public platform::Behaviour {
  public:
    static inline platform::Ref<BW_Timer> instance;
    // Outlives the scene: set when a level is completed, cleared when a briefing is confirmed.
    static inline bool isTimerPaused = true;
    platform::Ref<BRINDLEWICK> mgameEmpire;
    platform::Ref<platform::Text> timeText;
    static inline float maxTime = 120;
    float timeCounter = 0;
    std::string str;

    void awake() override;
    void start() override;
    void update() override;

    // 3 stars past half the level's reference time, 2 past a quarter, else 1.
    [[nodiscard]] int givingStars() const;
    // "MM:SS" of the seconds; hours are dropped.
    std::string timeFormater(float time);
};
