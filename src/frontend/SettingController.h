#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

class SettingPanel;

// The scene's sound manager: sets up the background music, applies the stored sound, music and quality
// settings whenever a scene with one starts, and plays the button click.
class SettingController : public platform::Behaviour {
  public:
    static inline platform::Ref<SettingController> _Instance;

    float ControllerSenstivity = 0;
    platform::Ref<SettingPanel> _SettingPanel;
    platform::Ref<platform::AudioSource> BGMusic;
    platform::AudioClip MainManueClip;
    platform::AudioClip GamePlayClip;
    float BgMusicValume = 1;
    platform::Ref<platform::AudioSource> OnButtonPressSource;
    platform::AudioClip ButtonPressClip;

    void awake() override;
    void start() override;

    void SoundOn();
    void SoundOff();
    void MusicOn();
    void MusicOff();
    void PlayOnButtonPress();
};
