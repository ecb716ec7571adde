/*
 * Fills a native ad panel from an ad that the ad manager has already loaded. On being enabled, the
 * view picks the manager's ad by its own size, copies textures and texts into its widgets, then
 * registers the widgets' game objects with that ad. It requests nothing itself: with no manager or
 * no ad of that size, the panel keeps what it last showed.
 */
#include "ads/AdmobNative.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/mobileads/NativeAd.h"

using Morvane::AdmobNative;
using platform::ObjectRef;
using platform::mobileads::NativeAd;

REGISTER_ENUM(AdmobNative::NativeAdTYpe, {{"Native_Small", AdmobNative::NativeAdTYpe::Native_Small},
                                          {"Native_Med", AdmobNative::NativeAdTYpe::Native_Med},
                                          {"Native_Large", AdmobNative::NativeAdTYpe::Native_Large}});

REGISTER_TYPE_AS(Morvane::AdmobNative, "AdmobNative") {
    type.field("adIcon", &AdmobNative::adIcon)
        .field("BodyImage", &AdmobNative::BodyImage)
        .field("adChoices", &AdmobNative::adChoices)
        .field("adHeadline", &AdmobNative::adHeadline)
        .field("adCallToAction", &AdmobNative::adCallToAction)
        .field("adAdvertiser", &AdmobNative::adAdvertiser)
        .field("_Type", &AdmobNative::_Type)
        .instance("Instance", &AdmobNative::Instance);
}

namespace Morvane {

namespace {

// A missing widget gives an empty reference instead of a null dereference; the registrations below
// still receive it.
template <class Widget>
ObjectRef objectOf(const platform::Ref<Widget>& widget) {
    Widget* target = widget.get();
    return target != nullptr ? ObjectRef(&target->gameObject()) : ObjectRef();
}

template <class Widget>
void show(const platform::Ref<Widget>& widget, const std::string& value) {
    if (Widget* target = widget.get()) {
        // Decided at compile time, because the branch not taken names a member the widget type
        // need not have: images take a texture, the other widgets a text.
        if constexpr (std::is_same_v<Widget, platform::RawImage>) {
            target->texture = value;
        } else {
            target->text = value;
        }
    }
}

// The SDK may refuse a registration now and then: each is tried once more.
void registerTwice(NativeAd& ad, bool (NativeAd::*registration)(ObjectRef), const ObjectRef& object) {
    // The answer of the second attempt is not looked at. For example, a headline refused twice
    // leaves the headline unregistered, and onEnable carries on with the next widget.
    if (!(ad.*registration)(object)) {
        (ad.*registration)(object);
    }
}

}  // namespace

void AdmobNative::awake() {
    // Later panels leave the reference alone while it is still set, so with three panels it stays
    // on the one that woke first.
    if (Instance.empty()) {
        Instance = this;
    }
}

void AdmobNative::onEnable() {
    const AdManager* manager = AdManager::Instance();
    if (manager == nullptr) {
        return;
    }
    std::shared_ptr<NativeAd> ad;
    // Holding the chosen ad in a local shared pointer keeps the object alive through the whole
    // fill, even if the manager lets go of its own.
    switch (_Type) {
        case NativeAdTYpe::Native_Small:
            ad = manager->nativeAd_Small;
            break;
        case NativeAdTYpe::Native_Med:
            ad = manager->nativeAd_Med;
            break;
        case NativeAdTYpe::Native_Large:
            ad = manager->nativeAd_Large;
            break;
    }
    if (!ad) {
        return;
    }
    const std::string icon = ad->getIconTexture();
    const std::string choices = ad->getAdChoicesLogoTexture();
    // An ad may come without images, and front() on an empty list is undefined. In that case the
    // body image is neither changed nor registered; with several images, the first is used.
    if (!ad->getImageTextures().empty()) {
        show(BodyImage, ad->getImageTextures().front());
        ad->registerImageGameObjects({objectOf(BodyImage)});
    }
    show(adIcon, icon);
    show(adChoices, choices);
    show(adHeadline, ad->getHeadlineText());
    show(adAdvertiser, ad->getAdvertiserText());
    show(adCallToAction, ad->getCallToActionText());
    // Registration follows the filling, so each object already carries this ad's content when the
    // SDK is told about it.
    registerTwice(*ad, &NativeAd::registerIconImageGameObject, objectOf(adIcon));
    registerTwice(*ad, &NativeAd::registerAdChoicesLogoGameObject, objectOf(adChoices));
    registerTwice(*ad, &NativeAd::registerHeadlineTextGameObject, objectOf(adHeadline));
    registerTwice(*ad, &NativeAd::registerCallToActionGameObject, objectOf(adCallToAction));
    registerTwice(*ad, &NativeAd::registerAdvertiserTextGameObject, objectOf(adAdvertiser));
}

}  // namespace Morvane
