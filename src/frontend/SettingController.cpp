/*
 * Applies the stored sound, music and quality settings when a scene starts, and lets other code
 * switch sound and music while it runs. Sound works through the listener's volume, while music
 * works by playing or stopping the one source found by its tag. In both settings 0 means on and,
 * at start, any other value means off. SettingPanel reaches MusicOn and MusicOff through
 * _Instance.
 */
#include "frontend/SettingController.h"

#include "frontend/SettingPanel.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Quality.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

constexpr std::string_view kMusicTag = "BGMusic";

// Writes only on a change, so a repeated call with the same volume leaves the listener untouched.
void setListenerVolume(float volume) {
    if (AudioListener::volume() != volume) {
        AudioListener::setVolume(volume);
    }
}

}  // namespace

// Both awake and start set _Instance, so with two managers the last one to run either of them
// holds it.
void SettingController::awake() {
    _Instance = this;
}

void SettingController::start() {
    _Instance = this;

    GameObject* musicObject = Engine::current().world().findWithTag(kMusicTag);
    BGMusic = musicObject != nullptr ? musicObject->getComponent<AudioSource>() : nullptr;
    if (AudioSource* music = BGMusic.get()) {
        music->playOnAwake = true;
        music->setLoop(true);
        music->setVolume(BgMusicValume);
        // The gameplay clip wins when both are set; the menu clip is used only when the gameplay
        // one is empty.
        music->clip = GamePlayClip.empty() ? MainManueClip : GamePlayClip;
    } else {
        Log::error("sound manager \"{}\": no object tagged \"{}\" with an audio source, so no music plays",
                   gameObject().id(), kMusicTag);
    }

    // With time stopped (a paused scene) the listener and the music are left as they are. With time running
    // the scene is in play, so a pause a failed or finished level left on the listener goes, or nothing would
    // be heard.
    const bool timeRuns = Time::timeScale() != 0;
    if (timeRuns && AudioListener::pause()) {
        AudioListener::setPause(false);
    }
    const int sound = Prefs::getInt(PrefKeys::Sound);
    // Muting applies even with time stopped, but full volume is restored only when time runs.
    if (sound != 0) {
        setListenerVolume(0);
    } else if (timeRuns) {
        setListenerVolume(1);
    }
    const int music = Prefs::getInt(PrefKeys::Music);
    // Comes after the source is set up above, so the music starts with its clip, loop and volume
    // in place.
    if (music == 0 && timeRuns) {
        MusicOn();
    } else if (music != 0) {
        MusicOff();
    }

    // Applied whether or not time runs; a quality choice made in SettingPanel takes effect here.
    Quality::setLevel(Prefs::getInt(PrefKeys::Quality));
}

void SettingController::SoundOn() {
    setListenerVolume(1);
}

void SettingController::SoundOff() {
    setListenerVolume(0);
}

void SettingController::MusicOn() {
    // The isPlaying test means a second call leaves a track that is already playing alone.
    if (AudioSource* music = BGMusic.get(); music != nullptr && !music->isPlaying()) {
        music->play();
    }
}

void SettingController::MusicOff() {
    if (AudioSource* music = BGMusic.get(); music != nullptr && music->isPlaying()) {
        music->stop();
    }
}

void SettingController::PlayOnButtonPress() {
    // The stored setting is read at each press, so a change made in SettingPanel counts from the
    // next click.
    if (Prefs::getInt(PrefKeys::Sound) == 0) {
        OnButtonPressSource.call(&AudioSource::playOneShot, ButtonPressClip, 1.0f);
    }
}

REGISTER_TYPE(SettingController) {
    type.instance("_Instance", &SettingController::_Instance)
        .field("ControllerSenstivity", &SettingController::ControllerSenstivity)
        .field("_SettingPanel", &SettingController::_SettingPanel)
        .field("BGMusic", &SettingController::BGMusic)
        .field("MainManueClip", &SettingController::MainManueClip)
        .field("GamePlayClip", &SettingController::GamePlayClip)
        .field("BgMusicValume", &SettingController::BgMusicValume)
        .field("OnButtonPressSource", &SettingController::OnButtonPressSource)
        .field("ButtonPressClip", &SettingController::ButtonPressClip)
        .operation("SoundOn", &SettingController::SoundOn)
        .operation("SoundOff", &SettingController::SoundOff)
        .operation("MusicOn", &SettingController::MusicOn)
        .operation("MusicOff", &SettingController::MusicOff)
        .operation("PlayOnButtonPress", &SettingController::PlayOnButtonPress);
}
