#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/Singleton.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/ModelFixture.h"

namespace {

using Morvane::AdManager;

// A singleton that keeps the base creation step.
class OnlyOne : public Singleton<OnlyOne> {};

REGISTER_TYPE(OnlyOne) {}

class AdManagerTest : public platform::testing::ModelFixture {
  protected:
    AdManagerTest() {
        Singleton<AdManager>::instance = nullptr;
        Singleton<OnlyOne>::instance = nullptr;
    }
};

TEST_F(AdManagerTest, InstanceIsEmptyUntilOneExistsAndIsFoundAgainAfterItGoes) {
    EXPECT_EQ(Singleton<AdManager>::Instance(), nullptr);
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "ads", "name": "Ads", "components": [{"type": "AdManager"}]},
        {"id": "spare", "name": "Spare", "components": [{"type": "AdManager"}]}
    ]})"))
        << logText();
    EXPECT_EQ(Singleton<AdManager>::Instance(), &component<AdManager>("ads"));
    engine().world().destroyImmediate(object("ads"));
    EXPECT_EQ(Singleton<AdManager>::Instance(), &component<AdManager>("spare"));
}

TEST_F(AdManagerTest, TheBaseCreationStepKeepsOnlyTheFirstListed) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "a", "name": "A", "components": [{"type": "OnlyOne"}]},
        {"id": "b", "name": "B", "components": [{"type": "OnlyOne"}]}
    ]})"))
        << logText();
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(engine().world().findObjectsOfType<OnlyOne>().size(), 1u);
    EXPECT_NE(find("a"), nullptr);
    EXPECT_EQ(find("b"), nullptr);
    EXPECT_TRUE(object("a").persistent());
    EXPECT_EQ(Singleton<OnlyOne>::instance.get(), nullptr) << "the creation step does not cache";
}

TEST_F(AdManagerTest, TheAdManagerKeepsItsDuplicatesAndPersists) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "ads", "name": "Ads", "components": [{"type": "AdManager"}]},
        {"id": "spare", "name": "Spare", "components": [{"type": "AdManager"}]}
    ]})"))
        << logText();
    engine().runFrame(1.0 / 60);
    EXPECT_NE(find("spare"), nullptr);
    EXPECT_TRUE(object("ads").persistent());
}

TEST_F(AdManagerTest, EveryRequestIsRecordedInOrder) {
    ASSERT_TRUE(
        loadScene(R"({"objects": [{"id": "ads", "name": "Ads", "components": [{"type": "AdManager"}]}]})"));
    AdManager* ads = Singleton<AdManager>::Instance();
    ASSERT_NE(ads, nullptr);
    ads->ShowBanner();
    ads->HideBanner();
    ads->ShowBanner02();
    ads->HideBanner02();
    ads->ShowAdmobBannerRectangle();
    ads->HideAdmobBannerRectangle();
    ads->RequestInterstitial();
    ads->RequestInterstitialDelayed(2);
    ads->ExecuteSequence_Interstitial(0);
    ads->RequestInterstitialDelayed(0.5f);
    const std::vector<std::string> expected{"ShowBanner",
                                            "HideBanner",
                                            "ShowBanner02",
                                            "HideBanner02",
                                            "ShowAdmobBannerRectangle",
                                            "HideAdmobBannerRectangle",
                                            "RequestInterstitial",
                                            "RequestInterstitialDelayed(2)",
                                            "ExecuteSequence_Interstitial(0)",
                                            "RequestInterstitialDelayed(0.5)"};
    EXPECT_EQ(ads->requests, expected);
    ads->ClearRequests();
    EXPECT_TRUE(ads->requests.empty());
    // Without a menu to go to, the manager only takes requests.
    runFor(11, 0.1);
    EXPECT_TRUE(ads->requests.empty());
}

TEST_F(AdManagerTest, TheBootManagerLoadsTheMenuAfterTenAndAHalfRealSeconds) {
    writeBuildOrder({"boot", "menu"});
    writeScene("boot", R"({"objects": [
        {"id": "ads", "name": "Ads", "components": [{"type": "AdManager", "MenuSceneName": "menu"}]}
    ]})");
    writeScene("menu", R"({"objects": [{"id": "menu", "name": "Menu"}]})");
    scenes().loadScene("boot");
    engine().runFrame(0.01);
    ASSERT_NE(find("ads"), nullptr) << logText();
    // Real time: a paused game still gets there.
    platform::Time::setTimeScale(0);
    runFor(0.8, 0.1);
    EXPECT_TRUE(component<AdManager>("ads").requests.empty());
    runFor(0.5, 0.1);
    EXPECT_EQ(component<AdManager>("ads").requests, std::vector<std::string>{"RequestNewAppOpenAd"});
    runFor(9.0, 0.1);
    EXPECT_EQ(find("menu"), nullptr);
    runFor(0.8, 0.1);
    EXPECT_NE(find("menu"), nullptr);
    EXPECT_NE(find("ads"), nullptr) << "the manager survives the load";
}

}  // namespace
