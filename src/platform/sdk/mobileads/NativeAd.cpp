/*
 * Holds the content a native ad was made with and logs which game objects were registered to show
 * it. The public register methods all go through registerAs, which checks the object and adds the
 * entry.
 */
#include "platform/sdk/mobileads/NativeAd.h"

namespace platform::mobileads {

NativeAd::NativeAd(MadeBySdk, NativeAdContent content) : content_(std::move(content)) {}

bool NativeAd::registerAs(const char* role, ObjectRef object) {
    const GameObject* target = object.get();
    if (target == nullptr) {
        return false;
    }
    // Stores the id as text, not the object, so the entry outlives it; registering the same object
    // twice adds two entries.
    registrations_.push_back(std::string(role) + ":" + target->id());
    return true;
}

bool NativeAd::registerIconImageGameObject(ObjectRef object) {
    return registerAs("icon", object);
}

bool NativeAd::registerAdChoicesLogoGameObject(ObjectRef object) {
    return registerAs("adchoices", object);
}

bool NativeAd::registerHeadlineTextGameObject(ObjectRef object) {
    return registerAs("headline", object);
}

bool NativeAd::registerCallToActionGameObject(ObjectRef object) {
    return registerAs("calltoaction", object);
}

bool NativeAd::registerAdvertiserTextGameObject(ObjectRef object) {
    return registerAs("advertiser", object);
}

int NativeAd::registerImageGameObjects(const std::vector<ObjectRef>& objects) {
    int registered = 0;
    for (const ObjectRef& object : objects) {
        // A refused object is skipped without stopping the rest: three objects with one destroyed
        // give 2.
        registered += registerAs("image", object) ? 1 : 0;
    }
    return registered;
}

}  // namespace platform::mobileads
