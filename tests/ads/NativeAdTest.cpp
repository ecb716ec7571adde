/*
 * Checks the native ad panels in their two sizes, small and medium. The ad manager's show call
 * does one of two things: without an ad of that size it starts a load and leaves the panel hidden,
 * and with one it activates the panel, whose view copies the ad's images and texts into its
 * widgets and registers them with the ad. Tests therefore show, let time pass and show again. The
 * simulated SDK supplies the content or refuses to fill, its journal counts the loads, and the ad
 * itself lists the registrations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdHandlersFixture.h"
#include "ads/AdmobNative.h"
#include "platform/sdk/mobileads/NativeAd.h"

namespace {

using ads::testing::AdHandlersFixture;
using Morvane::AdmobNative;
using platform::RawImage;
using platform::Text;
using platform::mobileads::MobileAdsSimulation;
using platform::mobileads::NativeAdContent;

// The small panel with its six widgets, and a medium one.
constexpr const char* kNativeObjects = R"(,
    {"id": "nativeCanvas", "name": "NativeAdCanvas", "parent": "ads", "components": [{"type": "Canvas"}]},
    {"id": "small", "name": "NativeAdvance_Small", "parent": "nativeCanvas", "components": [
        {"type": "AdmobNative", "adIcon": "smallIcon", "BodyImage": "smallBody", "adChoices": "smallChoices",
         "adHeadline": "smallHeadline", "adCallToAction": "smallCallToAction", "adAdvertiser": "smallAdvertiser",
         "_Type": "Native_Small"}]},
    {"id": "smallIcon", "name": "Icon", "parent": "small", "components": [{"type": "RawImage"}]},
    {"id": "smallBody", "name": "Body", "parent": "small", "components": [{"type": "RawImage", "texture": "placeholder"}]},
    {"id": "smallChoices", "name": "Choices", "parent": "small", "components": [{"type": "RawImage"}]},
    {"id": "smallHeadline", "name": "Headline", "parent": "small", "components": [{"type": "Text"}]},
    {"id": "smallCallToAction", "name": "CallToAction", "parent": "small", "components": [{"type": "Text"}]},
    {"id": "smallAdvertiser", "name": "Advertiser", "parent": "small", "components": [{"type": "Text"}]},
    {"id": "med", "name": "NativeAdvance_Med", "parent": "nativeCanvas", "components": [
        {"type": "AdmobNative", "adIcon": "smallIcon", "BodyImage": "smallBody", "adChoices": "smallChoices",
         "adHeadline": "smallHeadline", "adCallToAction": "smallCallToAction", "adAdvertiser": "smallAdvertiser",
         "_Type": "Native_Med"}]}
)";

class NativeAdTest : public AdHandlersFixture {
  protected:
    // Instance is static and outlasts a single test, so it is cleared before each scene is loaded.
    // The first test depends on starting from none.
    NativeAdTest() { AdmobNative::Instance = nullptr; }

    void loadNativeScene() {
        // The extra objects begin with a comma because they are spliced in after the ads scene's
        // own objects, and their canvas hangs under the object named ads.
        loadAds(false, kNativeObjects);
        // As the ad manager's start does with the configured panels.
        manager().NativeAdvance_Small = &object("small");
        manager().NativeAdvance_Med = &object("med");
        // Both panels are hidden before any show call, so a panel found active later was activated
        // by that call.
        object("small").setActive(false);
        object("med").setActive(false);
        // AdMob's initialisation completes within this time, so the tests start with the SDK ready
        // for native loads.
        runFor(2);
    }

    // A missing ad gives an empty list, so a comparison fails in the ordinary way instead of
    // reading through a null pointer.
    static std::vector<std::string> registrations(const std::shared_ptr<platform::mobileads::NativeAd>& ad) {
        return ad ? ad->registrations() : std::vector<std::string>{};
    }
};

TEST_F(NativeAdTest, TheFirstViewCreatedIsTheInstance) {
    loadNativeScene();
    // Both panels carry this component, and the small one comes first in the scene.
    EXPECT_EQ(AdmobNative::Instance.get(), &component<AdmobNative>("small"));
}

TEST_F(NativeAdTest, APanelShowsOnlyOnceItsAdHasLoadedAndThenFillsAndRegistersItsWidgets) {
    loadNativeScene();
    manager().ShowNativeAdvance_Small();
    // Nothing joins a load already under way: both calls come before time passes, and both reach
    // the SDK.
    manager().ShowNativeAdvance_Small();
    EXPECT_EQ(journalCount("load native native-unit"), 2) << "each call without an ad starts a load";
    EXPECT_FALSE(object("small").activeSelf());
    runFor(1);
    ASSERT_TRUE(manager().nativeAdLoaded_small) << logText();

    manager().ShowNativeAdvance_Small();
    ASSERT_TRUE(object("small").activeSelf());
    const NativeAdContent content = MobileAdsSimulation::defaultNativeContent();
    // Calling front() on an empty list would be undefined, so the test stops here if the default
    // content has no main image.
    ASSERT_FALSE(content.imageTextures.empty());
    EXPECT_EQ(component<RawImage>("smallIcon").texture, content.iconTexture);
    EXPECT_EQ(component<RawImage>("smallBody").texture, content.imageTextures.front());
    EXPECT_EQ(component<RawImage>("smallChoices").texture, content.adChoicesLogoTexture);
    EXPECT_EQ(component<Text>("smallHeadline").text, content.headline);
    EXPECT_EQ(component<Text>("smallCallToAction").text, content.callToAction);
    EXPECT_EQ(component<Text>("smallAdvertiser").text, content.advertiser);
    // Each entry pairs an asset with the widget that displays it. The lists are compared in order,
    // so the main image must be registered first and the advertiser last.
    const std::vector<std::string> once{"image:smallBody",
                                        "icon:smallIcon",
                                        "adchoices:smallChoices",
                                        "headline:smallHeadline",
                                        "calltoaction:smallCallToAction",
                                        "advertiser:smallAdvertiser"};
    EXPECT_EQ(registrations(manager().nativeAd_Small), once);

    manager().HideNativeAdvance_Small();
    // Hiding keeps the ad, so the second show uses the same one and its list grows from 6 to 12
    // entries.
    manager().ShowNativeAdvance_Small();
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(registrations(manager().nativeAd_Small), twice) << "shown again, registered again";
}

TEST_F(NativeAdTest, AnAdWithoutMainImagesLeavesTheBodyImageAlone) {
    NativeAdContent content = MobileAdsSimulation::defaultNativeContent();
    // Only the main images are removed, and this is set before the load that will take the
    // content.
    content.imageTextures.clear();
    MobileAdsSimulation::setNativeContent(content);
    loadNativeScene();
    manager().ShowNativeAdvance_Small();
    runFor(1);
    manager().ShowNativeAdvance_Small();
    // This is the texture the scene gave the widget, so the view must skip the image and not clear
    // it.
    EXPECT_EQ(component<RawImage>("smallBody").texture, "placeholder");
    for (const std::string& registration : registrations(manager().nativeAd_Small)) {
        EXPECT_FALSE(registration.starts_with("image:")) << registration;
    }
    // The loop above would also pass with no registrations at all. The headline proves that the
    // panel really was filled.
    EXPECT_EQ(component<Text>("smallHeadline").text, content.headline);
}

TEST_F(NativeAdTest, APanelShowsTheAdOfItsOwnSizeOnly) {
    loadNativeScene();
    manager().ShowNativeAdvance_Small();
    runFor(1);
    // The small ad is already loaded at this point, but this call must not borrow it and starts a
    // load for the medium size instead.
    manager().ShowNativeAdvance_Med();
    EXPECT_FALSE(object("med").activeSelf()) << "the medium size has no ad of its own yet";
    runFor(1);
    manager().ShowNativeAdvance_Med();
    EXPECT_TRUE(object("med").activeSelf());
    EXPECT_NE(manager().nativeAd_Med, manager().nativeAd_Small);
    // The medium panel points at the small panel's widgets, so their contents could not tell the
    // sizes apart. The two ads and their registrations are compared instead.
    EXPECT_FALSE(registrations(manager().nativeAd_Med).empty());
}

TEST_F(NativeAdTest, AFailedLoadIsIgnoredAndTheNextShowAsksAgain) {
    MobileAdsSimulation::setNativeFill(false);
    loadNativeScene();
    manager().ShowNativeAdvance_Small();
    runFor(1);
    EXPECT_FALSE(manager().nativeAdLoaded_small);
    EXPECT_FALSE(object("small").activeSelf());
    MobileAdsSimulation::setNativeFill(true);
    manager().ShowNativeAdvance_Small();
    runFor(1);
    EXPECT_TRUE(manager().nativeAdLoaded_small);
    // One load was refused and one came from the later show call. The failure alone starts no
    // retry.
    EXPECT_EQ(journalCount("load native"), 2);
}

}  // namespace
