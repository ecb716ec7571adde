/*
 * Runs each fade as a frame-by-frame task: FadeIn and FadeOut start one, and it sets the alpha of
 * the image found in start from elapsed time over length.
 */
#include "frontend/Fader.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

using namespace platform;

void Fader::start() {
    fadeImage = gameObject().getComponent<Image>();
}

void Fader::FadeIn(float Length) {
    startTask(DoFadeIn(Length));
}

void Fader::FadeOut(float Length) {
    startTask(DoFadeOut(Length));
}

void Fader::setAlpha(float alpha) {
    if (Image* image = fadeImage.get()) {
        // The last step usually overshoots: 1.02 s into a 1 s fade-in gives -0.02, held at 0.
        image->color.a = std::clamp(alpha, 0.0f, 1.0f);
    }
}

Task Fader::DoFadeIn(float fadeLength) {
    Log::log("Code in fadein");
    float t = 0;
    while (t < fadeLength) {
        t += Time::deltaTime();
        setAlpha(1 - t / fadeLength);
        co_await NextFrame{};
    }
    fadeImage.call(&Image::setEnabled, false);
}

Task Fader::DoFadeOut(float fadeLength) {
    // An earlier fade-in leaves the image disabled, so it must be enabled before any alpha can
    // show.
    fadeImage.call(&Image::setEnabled, true);
    setAlpha(0);
    float t = 0;
    while (t < fadeLength) {
        t += Time::deltaTime();
        setAlpha(t / fadeLength);
        co_await NextFrame{};
    }
}

REGISTER_TYPE(Fader) {
    type.field("fadeImage", &Fader::fadeImage)
        .operation("FadeIn", &Fader::FadeIn)
        .operation("FadeOut", &Fader::FadeOut)
        .task("DoFadeIn", &Fader::DoFadeIn)
        .task("DoFadeOut", &Fader::DoFadeOut);
}
