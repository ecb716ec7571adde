#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"

// A full-screen image faded in or out by buttons and animation events; only its alpha changes.
class Fader : public platform::Behaviour {
  public:
    platform::Ref<platform::Image> fadeImage;

    void start() override;

    void FadeIn(float Length);
    void FadeOut(float Length);

    // From covered to clear; the image then stops drawing and blocking touches.
    platform::Task DoFadeIn(float fadeLength);
    // From clear to covered; the image stays enabled at full alpha.
    platform::Task DoFadeOut(float fadeLength);

  private:
    void setAlpha(float alpha);
};
