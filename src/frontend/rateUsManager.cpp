/*
 * Keeps a chosen star in ratedStars and a press flag until the player confirms. rateUs sets both
 * and repaints the row, and ok then compares the choice with yourLimit, acting only if a star was
 * pressed since the last confirmation.
 */
#include "frontend/rateUsManager.h"

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// Skips a slot with no button or a button with no image, so an incomplete row does not stop the
// others.
void setPicture(const Ref<Button>& button, const std::string& picture) {
    if (Button* star = button.get()) {
        if (Image* image = star->gameObject().getComponent<Image>()) {
            image->sprite = picture;
        }
    }
}

}  // namespace

void rateUsManager::start() {
    for (const Ref<Button>& button : btns) {
        setPicture(button, blackStar);
    }
    RatingCollected = Prefs::getInt(PrefKeys::Rate);
}

// Star numbers are 0-based: 2 lights buttons 0, 1 and 2 and darkens the rest, so a lower second
// choice also puts stars out.
void rateUsManager::rateUs(int star) {
    press = true;
    ratedStars = star;
    for (std::size_t i = 0; i < btns.size(); ++i) {
        setPicture(btns[i], static_cast<long long>(i) <= star ? yellowStar : blackStar);
    }
}

void rateUsManager::ok() {
    if (!press) {
        return;
    }
    // With a limit of 3, star 2 just closes the panel, while star 3 opens the store page and
    // stores the rated mark.
    if (ratedStars < yourLimit) {
        gameObject().setActive(false);
    } else {
        Device::openUrl(storeDetailsAddress + packageName);
        gameObject().setActive(false);
        Prefs::setInt(PrefKeys::Rate, 1);
    }
    press = false;
}

void rateUsManager::remindMeLater() {
    gameObject().setActive(false);
}

REGISTER_TYPE(rateUsManager) {
    type.field("yellowStar", &rateUsManager::yellowStar)
        .field("blackStar", &rateUsManager::blackStar)
        .field("btns", &rateUsManager::btns)
        .field("yourLimit", &rateUsManager::yourLimit)
        .field("ratedStars", &rateUsManager::ratedStars)
        .field("press", &rateUsManager::press)
        .field("RatingCollected", &rateUsManager::RatingCollected)
        .field("storeDetailsAddress", &rateUsManager::storeDetailsAddress)
        .field("packageName", &rateUsManager::packageName)
        .operation("rateUs", &rateUsManager::rateUs)
        .operation("ok", &rateUsManager::ok)
        .operation("remindMeLater", &rateUsManager::remindMeLater);
}
