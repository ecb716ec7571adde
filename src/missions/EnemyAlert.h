#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/kits/shooter/NPCRegistry.h"

// The alarm a mission object raises when the player reaches it with enemies still alive: they all hunt
// him, a buzzer sounds and the notification panel warns him for a while. The hostage and the pick-ups
// share it step for step; each object runs the steps from its own timed task.
class EnemyAlert {
  public:
    static constexpr float kWarningSeconds = 2;

    // Every character of the kit's register hunts the player. Without a register in the scene nobody is
    // told (one line says so) and the rest of the alarm goes on.
    static void huntPlayer(const platform::Ref<platform::NPCRegistry>& registry,
                           const platform::GameObject& by);
    // The buzzer's clip, started unless something already plays on the source.
    static void soundBuzzer(platform::AudioSource* source, const platform::AudioClip& buzzer);
    // Shows the panel, then puts the warning over the level's own text.
    static void warn(const std::string& text);
    static void endWarning();
};
