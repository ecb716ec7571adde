/*
 * Carries choices between the drop-downs and the stored settings. awake loads each stored index
 * into its drop-down; afterwards each Index handler passes its drop-down and key to store, and
 * sound and music also act on the returned value at once. Quality waits for the next
 * SettingController start, while difficulty and game mode are only stored here.
 */
#include "frontend/SettingPanel.h"

#include "frontend/SettingController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

void SettingPanel::awake() {
    SoundOnoffDropDown.call(&Dropdown::setValue, Prefs::getInt(PrefKeys::Sound));
    MusicOnOffDropDown.call(&Dropdown::setValue, Prefs::getInt(PrefKeys::Music));
    QualityDropDown.call(&Dropdown::setValue, Prefs::getInt(PrefKeys::Quality));
    DifficultyDropDown.call(&Dropdown::setValue, Prefs::getInt(PrefKeys::Difficulty));
    GameModeDropDown.call(&Dropdown::setValue, Prefs::getInt(PrefKeys::GameMode));
}

int SettingPanel::store(const Ref<Dropdown>& dropDown, std::string_view key) {
    Dropdown* choice = dropDown.get();
    if (choice == nullptr) {
        Log::error("settings \"{}\": no drop-down for \"{}\", so nothing is stored", gameObject().id(), key);
        // Outside the indexes the callers test for, so with a missing drop-down they skip their
        // follow-up and the volume, music and log stay as they were.
        return -1;
    }
    Prefs::setInt(key, choice->value());
    // The drop-down is set from what was stored, and its own value is returned after that, so
    // callers act on the choice the player sees.
    choice->setValue(Prefs::getInt(key));
    return choice->value();
}

void SettingPanel::SoundIndex() {
    const int value = store(SoundOnoffDropDown, PrefKeys::Sound);
    // Index 0 is sound on and 1 is off. Choosing 1 at volume 1 sets the volume to 0; choosing it
    // again writes nothing.
    if (value == 0 && AudioListener::volume() != 1) {
        AudioListener::setVolume(1);
    } else if (value == 1 && AudioListener::volume() != 0) {
        AudioListener::setVolume(0);
    }
}

void SettingPanel::MusicIndex() {
    const int value = store(MusicOnOffDropDown, PrefKeys::Music);
    if (value == 1) {
        // Goes through the scene's sound manager because that holds the music source; its
        // isPlaying checks make a repeated choice do nothing.
        SettingController::_Instance.call(&SettingController::MusicOff);
    } else if (value == 0) {
        SettingController::_Instance.call(&SettingController::MusicOn);
    }
}

void SettingPanel::QualityIndex() {
    const int value = store(QualityDropDown, PrefKeys::Quality);
    if (value >= 0) {
        // Applied by the next scene's sound manager.
        Log::log(" QualityDropDown.value=={}", value);
    }
}

void SettingPanel::DifficultyIndex() {
    store(DifficultyDropDown, PrefKeys::Difficulty);
}

void SettingPanel::GameModeIndex() {
    store(GameModeDropDown, PrefKeys::GameMode);
}

void SettingPanel::BackBtn() {
    // The handlers have already stored each choice as it was made, so leaving the screen saves
    // nothing.
    gameObject().setActive(false);
    mainPanel.call(&GameObject::setActive, true);
}

REGISTER_TYPE(SettingPanel) {
    type.field("GenralPanel", &SettingPanel::GenralPanel)
        .field("GraphicsSettingPanel", &SettingPanel::GraphicsSettingPanel)
        .field("mainPanel", &SettingPanel::mainPanel)
        .field("SoundOnoffDropDown", &SettingPanel::SoundOnoffDropDown)
        .field("MusicOnOffDropDown", &SettingPanel::MusicOnOffDropDown)
        .field("QualityDropDown", &SettingPanel::QualityDropDown)
        .field("DifficultyDropDown", &SettingPanel::DifficultyDropDown)
        .field("GameModeDropDown", &SettingPanel::GameModeDropDown)
        .operation("SoundIndex", &SettingPanel::SoundIndex)
        .operation("MusicIndex", &SettingPanel::MusicIndex)
        .operation("QualityIndex", &SettingPanel::QualityIndex)
        .operation("DifficultyIndex", &SettingPanel::DifficultyIndex)
        .operation("GameModeIndex", &SettingPanel::GameModeIndex)
        .operation("BackBtn", &SettingPanel::BackBtn);
}
