#pragma once

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Dropdown.h"

// The settings screen: one drop-down per stored setting, each holding the chosen option's index.
class SettingPanel : public platform::Behaviour {
  public:
    platform::ObjectRef GenralPanel;
    platform::ObjectRef GraphicsSettingPanel;
    platform::ObjectRef mainPanel;
    platform::Ref<platform::Dropdown> SoundOnoffDropDown;
    platform::Ref<platform::Dropdown> MusicOnOffDropDown;
    platform::Ref<platform::Dropdown> QualityDropDown;
    platform::Ref<platform::Dropdown> DifficultyDropDown;
    platform::Ref<platform::Dropdown> GameModeDropDown;

    void awake() override;

    void SoundIndex();
    void MusicIndex();
    void QualityIndex();
    void DifficultyIndex();
    void GameModeIndex();
    void BackBtn();

  private:
    // Stores the drop-down's choice under the key and shows the stored value again; the value, or -1 when
    // the drop-down is missing (then nothing is stored).
    int store(const platform::Ref<platform::Dropdown>& dropDown, std::string_view key);
};
