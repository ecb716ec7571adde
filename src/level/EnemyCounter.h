#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// Counts a level's enemies down, then its tasks, and completes the level when both are done.
class EnemyCounter : public platform::Behaviour {
  public:
    static inline platform::Ref<EnemyCounter> _instance;
    int TotalEnemies = 0;
    platform::Ref<platform::Text> TotalEnemiesText;
    int EnemiesLeft = 0;
    int TaskTotal = 0;
    int TaskLeft = 0;
    // Per level, what to reveal when its tasks begin or advance; a slot may be empty.
    std::vector<platform::Ref<platform::GameObject>> Tasks;

    void awake() override;
    void start() override;
    void update() override;

    // One enemy killed: pays for it, and at the last one moves on to the tasks or completes the level.
    void EnemyDec();
    // One task finished; extra reports are ignored.
    void TaskDec();

  private:
    // Activates the level's Tasks slot; false when the slot is empty or the level has none.
    bool revealTaskObject();
    void completeLevel();
};
