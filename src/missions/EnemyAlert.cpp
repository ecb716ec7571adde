/*
 * Holds the separate steps of an alarm and keeps no state of its own. Callers run the steps and do
 * the waiting between warn and endWarning themselves.
 */
#include "missions/EnemyAlert.h"

#include "level/GamePlayNotificationController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

using namespace platform;

void EnemyAlert::huntPlayer(const Ref<NPCRegistry>& registry, const GameObject& by) {
    // The reference is tested for presence alone; the characters come from a static list.
    if (registry.empty()) {
        Log::error("\"{}\": no NPC registry in the scene, so no enemy is told to hunt the player", by.id());
        return;
    }
    for (const Ref<GameObject>& character : NPCRegistry::characters()) {
        if (GameObject* object = character.get()) {
            NPCRegistry::setHuntPlayer(*object, true);
        }
    }
}

void EnemyAlert::soundBuzzer(AudioSource* source, const AudioClip& buzzer) {
    if (source == nullptr) {
        return;
    }
    // The clip is set even while the source is playing, but play is not called again then.
    source->clip = buzzer;
    if (!source->isPlaying()) {
        source->play();
    }
}

void EnemyAlert::warn(const std::string& text) {
    GamePlayNotificationController* panel = GamePlayNotificationController::_instace.get();
    if (panel == nullptr) {
        return;
    }
    // Showing comes first, so that the warning is the text left on the label.
    panel->ShowGamePlayNotification();
    if (Text* label = panel->_notificationText.get()) {
        label->text = text;
    }
}

void EnemyAlert::endWarning() {
    GamePlayNotificationController::_instace.call(&GamePlayNotificationController::HideGamePlayNotification);
}
