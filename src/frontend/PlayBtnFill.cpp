#include "frontend/PlayBtnFill.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void PlayBtnFill::update() {
    Image* image = FillImage.get();
    if (image == nullptr) {
        return;
    }
    // The image clamps its fill to 0..1, so each sweep lands exactly on its end. A sweep of no length
    // takes a frame.
    const float step = wait > 0 ? Time::deltaTime() / wait : 1;
    if (image->fillAmount() != 1 && !Reverse) {
        image->setFillAmount(image->fillAmount() + step);
        if (image->fillAmount() == 1) {
            Reverse = true;
        }
    } else if (Reverse) {
        image->setFillAmount(image->fillAmount() - step);
        if (image->fillAmount() == 0) {
            Reverse = false;
        }
    }
}

REGISTER_TYPE(PlayBtnFill) {
    type.field("FillImage", &PlayBtnFill::FillImage)
        .field("wait", &PlayBtnFill::wait)
        .field("Reverse", &PlayBtnFill::Reverse);
}
