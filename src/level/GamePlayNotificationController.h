#pragma once

#include <vector>

#include "level/MissionNotification.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The in-play notification panel: the level's instruction for the mission phase that begins, and its
// countdown.
class GamePlayNotificationController : public platform::Behaviour {
  public:
    platform::Ref<platform::Animator> AnimatorComponent;
    platform::Ref<platform::GameObject> notificationPanel;
    platform::Ref<platform::Text> _notificationText;
    static inline platform::Ref<GamePlayNotificationController> _instace;
    // The instructions by level and phase; a state no row matches keeps the text it has.
    std::vector<MissionNotification> notifications;

    void start() override;

    void ShowGamePlayNotification();
    void HideGamePlayNotification();
    void ShowRunTimeNotification();
};
