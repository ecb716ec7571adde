/*
 * Registers the notification row and the enum for its timer panel by name. The enum's values are
 * listed by hand, so a value added to TimerPanelChange has no name until it gets a line here.
 */
#include "level/MissionNotification.h"

#include "platform/core/TypeRegistry.h"

REGISTER_ENUM(TimerPanelChange, {{"Unchanged", TimerPanelChange::Unchanged},
                                 {"Show", TimerPanelChange::Show},
                                 {"Hide", TimerPanelChange::Hide}});

REGISTER_TYPE(MissionNotification) {
    type.field("level", &MissionNotification::level)
        .field("taskLeft", &MissionNotification::taskLeft)
        .field("afterEnemies", &MissionNotification::afterEnemies)
        .field("text", &MissionNotification::text)
        .field("countdown", &MissionNotification::countdown)
        .field("timerPanel", &MissionNotification::timerPanel);
}
