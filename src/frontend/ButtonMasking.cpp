/*
 * Sets the alpha threshold for touches once, on the image of its own object; without an image it
 * only writes an error line.
 */
#include "frontend/ButtonMasking.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"

using namespace platform;

void ButtonMasking::start() {
    if (Image* image = gameObject().getComponent<Image>()) {
        image->alphaHitTestMinimumThreshold = kAlphaThreshold;
    } else {
        Log::error("ButtonMasking \"{}\": no image to mask", gameObject().id());
    }
}

REGISTER_TYPE(ButtonMasking) {}
