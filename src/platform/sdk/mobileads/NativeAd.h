#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/sdk/mobileads/FullScreenAd.h"

namespace platform::mobileads {

// What a native ad carries: textures by asset name, and texts.
struct NativeAdContent {
    std::string iconTexture;
    std::string adChoicesLogoTexture;
    std::vector<std::string> imageTextures;
    std::string headline;
    std::string callToAction;
    std::string advertiser;
};

// A loaded native ad: its assets, and the registration of the game's objects that show them (so that the SDK
// can count impressions and clicks). A registration answers false for an empty or destroyed object.
class NativeAd {
  public:
    NativeAd(MadeBySdk, NativeAdContent content);

    [[nodiscard]] const std::string& getIconTexture() const { return content_.iconTexture; }
    [[nodiscard]] const std::string& getAdChoicesLogoTexture() const { return content_.adChoicesLogoTexture; }
    [[nodiscard]] const std::vector<std::string>& getImageTextures() const { return content_.imageTextures; }
    [[nodiscard]] const std::string& getHeadlineText() const { return content_.headline; }
    [[nodiscard]] const std::string& getCallToActionText() const { return content_.callToAction; }
    [[nodiscard]] const std::string& getAdvertiserText() const { return content_.advertiser; }

    bool registerIconImageGameObject(ObjectRef object);
    bool registerAdChoicesLogoGameObject(ObjectRef object);
    bool registerHeadlineTextGameObject(ObjectRef object);
    bool registerCallToActionGameObject(ObjectRef object);
    bool registerAdvertiserTextGameObject(ObjectRef object);
    // How many of the objects were registered as the ad's images.
    int registerImageGameObjects(const std::vector<ObjectRef>& objects);

    // Every registration that succeeded, in order, as "icon:ID", "adchoices:ID", "headline:ID",
    // "calltoaction:ID", "advertiser:ID", "image:ID" with the object's id.
    [[nodiscard]] const std::vector<std::string>& registrations() const { return registrations_; }

  private:
    bool registerAs(const char* role, ObjectRef object);

    NativeAdContent content_;
    std::vector<std::string> registrations_;
};

}  // namespace platform::mobileads
