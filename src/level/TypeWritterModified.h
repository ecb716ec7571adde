/*
 * Declares the typist of the level briefing. Arrays indexed by level supply the text, three
 * working strings hold the current level's lines, and three labels receive them character by
 * character.
 */
#pragma once

#include <string>
#include <vector>

#include "level/LevelDetails.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// Types the level's three objective lines onto the briefing, a click per character, then offers OK.
class TypeWritterModified : public platform::Behaviour {
  public:
    std::string MyText_01;
    std::string MyText_02;
    std::string MyText_03;
    platform::Ref<platform::Text> _TextLabel_01;
    platform::Ref<platform::Text> _TextLabel_02;
    platform::Ref<platform::Text> _TextLabel_03;
    // One array per line of the briefing, one entry per level: level 2's first line is entry 1
    // here.
    std::vector<std::string> LevelObjectiveTxts_01;
    std::vector<std::string> LevelObjectiveTxts_02;
    std::vector<std::string> LevelObjectiveTxts_03;
    // Turns true only after the third line is typed and the OK button has been told to show.
    bool TypingCompleted = false;
    platform::Ref<platform::GameObject> OkButon;
    int LevelNumber = 0;  // 0-based
    platform::Ref<platform::AudioSource> Typingaudiosource;
    platform::AudioClip Typingclip;
    platform::Ref<platform::Text> _LevelUp_Tex_01;
    platform::Ref<platform::Text> _LevelUp_Tex_02;
    platform::Ref<platform::Text> _LevelUp_Tex_03;
    // Indexed by level like the line arrays; start overwrites the taskText of the first three
    // objectives.
    std::vector<LevelDetails> levelsInfo;

    void awake() override;
    void start() override;

    void AutoTypeMethod();
    platform::Task AutoTaype();
    void CheckObjectiveStatus() {}
    void LevelUp_Text() {}
};
