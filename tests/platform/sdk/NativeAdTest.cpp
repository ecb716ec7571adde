/*
 * Loads native ads from the mobile ads simulation and checks what comes back. The fixture's load()
 * starts a request whose callbacks write to the event log and store the ad in ads. Each test then
 * advances frames until the answer is due and reads both. Switches and served content are set on
 * MobileAdsSimulation before a load.
 */
#include <memory>
#include <string>
#include <vector>

#include "MobileAdsFixture.h"
#include "platform/sdk/mobileads/AdLoader.h"

namespace platform {
namespace {

using namespace mobileads;

class NativeAdTest : public testing::MobileAdsFixture {
  protected:
    // Starts a native load through a loader that the caller does not keep.
    void load(bool forNativeAds = true) {
        AdLoader::Builder builder("ca-app-pub-test/native");
        // A loader built without a format is still valid to call; its load is answered with error
        // code 1 instead of an ad.
        if (forNativeAds) {
            builder.forNativeAd();
        }
        std::shared_ptr<AdLoader> loader = builder.build();
        // The callbacks capture the fixture and not the loader, so the loader is not kept alive by
        // a reference to itself.
        loader->onNativeAdLoaded = [this](std::shared_ptr<NativeAd> ad) {
            note("loaded");
            ads.push_back(std::move(ad));
        };
        loader->onAdFailedToLoad = [this](const LoadAdError& error) {
            note("failed " + std::to_string(error.getCode()));
        };
        loader->loadAd({});
    }
    std::vector<std::shared_ptr<NativeAd>> ads;
};

TEST_F(NativeAdTest, ALoadAnswersAfterTheLatencyWithTheAdsAssetsEvenWhenNoOneKeepsTheLoader) {
    load();
    EXPECT_TRUE(events.empty());
    // Stops one frame short of the half second, so the single frame() below is the one that
    // reaches the due time.
    wait(0.5 - kFrame);
    EXPECT_TRUE(events.empty());
    frame();
    ASSERT_EQ(takeEvents(), std::vector<std::string>{"loaded"});
    const NativeAd& ad = *ads.at(0);
    const NativeAdContent expected = MobileAdsSimulation::defaultNativeContent();
    EXPECT_EQ(ad.getIconTexture(), expected.iconTexture);
    EXPECT_EQ(ad.getAdChoicesLogoTexture(), expected.adChoicesLogoTexture);
    EXPECT_EQ(ad.getImageTextures(), expected.imageTextures);
    EXPECT_EQ(ad.getHeadlineText(), expected.headline);
    EXPECT_EQ(ad.getCallToActionText(), expected.callToAction);
    EXPECT_EQ(ad.getAdvertiserText(), expected.advertiser);
    // Two empty strings would also compare equal above, so this shows that the default content
    // really has an icon.
    EXPECT_FALSE(ad.getIconTexture().empty());
    EXPECT_EQ(MobileAdsSimulation::journal(), std::vector<std::string>{"load native ca-app-pub-test/native"});
}

TEST_F(NativeAdTest, LoadsFailWhileNativeAdsAreSetToFailAndForALoaderOfNoFormat) {
    MobileAdsSimulation::setNativeFill(false);
    load();
    wait(0.5);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"failed 3"});

    MobileAdsSimulation::setNativeFill(true);
    load(false);
    wait(0.5);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"failed 1"});

    // The native switch is still on from above, so only the general fill is off during this load.
    MobileAdsSimulation::setFill(false);
    load();
    wait(0.5);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"loaded"}) << "native loads follow their own switch";
}

TEST_F(NativeAdTest, TheContentServedCanBeChangedAndAnAdMayHaveNoImages) {
    // The empty braces in third place are the image list.
    MobileAdsSimulation::setNativeContent({"icon", "choices", {}, "Headline", "Play", "Maker"});
    load();
    wait(0.5);
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_TRUE(ads[0]->getImageTextures().empty());
    EXPECT_EQ(ads[0]->getHeadlineText(), "Headline");
}

TEST_F(NativeAdTest, RegistrationsAnswerTrueForALiveObjectAndFalseForAnEmptyOne) {
    load();
    wait(0.5);
    NativeAd& ad = *ads.at(0);
    GameObject& icon = world().create("icon");
    icon.setId("icon");
    GameObject& image = world().create("image");
    image.setId("image");
    GameObject& gone = world().create("gone");
    // Once the object is destroyed and a frame has run, this reference is the second kind of empty
    // one, beside nullptr.
    const ObjectRef goneRef(gone);
    world().destroy(gone);
    frame();

    EXPECT_TRUE(ad.registerIconImageGameObject(icon));
    EXPECT_TRUE(ad.registerAdChoicesLogoGameObject(icon));
    EXPECT_TRUE(ad.registerHeadlineTextGameObject(icon));
    EXPECT_TRUE(ad.registerCallToActionGameObject(icon));
    EXPECT_TRUE(ad.registerAdvertiserTextGameObject(icon));
    EXPECT_FALSE(ad.registerHeadlineTextGameObject(nullptr));
    EXPECT_FALSE(ad.registerAdvertiserTextGameObject(goneRef));
    // The result counts the accepted objects: of image and goneRef only image is alive, hence 1.
    EXPECT_EQ(ad.registerImageGameObjects({image, goneRef}), 1);
    // Refused objects leave no entry, so six of the nine offered appear, in call order and named
    // by the ids set above.
    EXPECT_EQ(ad.registrations(),
              (std::vector<std::string>{"icon:icon", "adchoices:icon", "headline:icon", "calltoaction:icon",
                                        "advertiser:icon", "image:image"}));
}

}  // namespace
}  // namespace platform
