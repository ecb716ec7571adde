/*
 * Drives a rate-us panel of five star buttons through real button clicks and direct calls to ok()
 * and remindMeLater(). A click lights stars and records a pending press; ok() uses up that press,
 * hides the panel and, from the limit on, also opens the store page and stores a preference. Stars
 * are numbered from 0, so index 3 is the fourth star.
 */
#include <string>

#include "frontend/FrontendFixture.h"
#include "frontend/rateUsManager.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// A rate-us panel with five star buttons, lit from index 3 on sending the player to the store.
std::string rateUsScene() {
    // Every star entry ends with a comma, which stays valid JSON because the rateUs object follows
    // the last one. Each button passes its own index as the click argument.
    std::string stars;
    for (int i = 0; i < 5; ++i) {
        stars += R"({"id": "star)" + std::to_string(i) + R"(", "parent": "rateUs", "components": [
            {"type": "Image", "sprite": "unset"}, {"type": "Button", "onClick": [
            {"target": "rateUs", "call": "rateUsManager.rateUs", "arg": )" +
                 std::to_string(i) + "}]}]},";
    }
    return R"({"objects": [)" + stars + R"(
        {"id": "rateUs", "components": [{"type": "rateUsManager", "yellowStar": "star_yellow",
            "blackStar": "star_black", "btns": ["star0", "star1", "star2", "star3", "star4"], "yourLimit": 3,
            "storeDetailsAddress": "https://play.google.com/store/apps/details?id=",
            "packageName": "com.brindlewick.strikeforce"}]}]})";
}

class RateUsManagerTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        Device::reset();
        ASSERT_TRUE(loadScene(rateUsScene())) << logText();
        runFrames(1);
    }
    rateUsManager& panel() { return component<rateUsManager>("rateUs"); }
    // Gives one letter per star in index order, Y for the yellow sprite and b for anything else,
    // so "YYYbb" means stars 0 to 2 are lit.
    std::string pictures() {
        std::string shown;
        for (int i = 0; i < 5; ++i) {
            shown += component<Image>("star" + std::to_string(i)).sprite == "star_yellow" ? 'Y' : 'b';
        }
        return shown;
    }
    // A failed ASSERT leaves this helper only, not the test that called it.
    void pressStar(int index) { ASSERT_TRUE(component<Button>("star" + std::to_string(index)).click()); }
};

TEST_F(RateUsManagerTest, StarsStartUnlitAndReadTheStoredRating) {
    EXPECT_EQ(pictures(), "bbbbb");
    EXPECT_EQ(panel().RatingCollected, 0);

    Prefs::setInt(PrefKeys::Rate, 1);
    // RatingCollected is read from the preference in start(), so storing a value needs another
    // start() to show.
    panel().start();
    EXPECT_EQ(panel().RatingCollected, 1);
}

TEST_F(RateUsManagerTest, PressingAStarLightsItAndAllBeforeIt) {
    pressStar(2);
    EXPECT_EQ(pictures(), "YYYbb");
    EXPECT_TRUE(panel().press);
    // ratedStars holds the index of the pressed star, not the number of lit ones: 2 here while
    // three are lit.
    EXPECT_EQ(panel().ratedStars, 2);

    pressStar(0);
    EXPECT_EQ(pictures(), "Ybbbb") << "a lower star unlights the ones after it";
}

TEST_F(RateUsManagerTest, BelowTheLimitOkOnlyHidesThePanel) {
    // Index 2 is just under yourLimit, 3, so the panel closes without a store visit or a stored
    // rating.
    pressStar(2);
    panel().ok();
    EXPECT_FALSE(object("rateUs").activeSelf());
    EXPECT_EQ(Device::lastOpenedUrl(), "");
    EXPECT_EQ(Prefs::getInt(PrefKeys::Rate), 0);
    EXPECT_FALSE(panel().press);
}

TEST_F(RateUsManagerTest, AtTheLimitOkOpensTheStorePageAndRemembersTheRating) {
    pressStar(3);
    panel().ok();
    EXPECT_EQ(Device::lastOpenedUrl(),
              "https://play.google.com/store/apps/details?id=com.brindlewick.strikeforce");
    EXPECT_FALSE(object("rateUs").activeSelf());
    // The preference works as a flag: it becomes 1, not the pressed index 3.
    EXPECT_EQ(Prefs::getInt(PrefKeys::Rate), 1);
    EXPECT_FALSE(panel().press);
}

TEST_F(RateUsManagerTest, OkWithoutAStarAndASecondOkDoNothing) {
    panel().ok();
    EXPECT_TRUE(object("rateUs").activeSelf());

    pressStar(4);
    panel().ok();
    // The first ok() hid the panel and opened a page. Showing the panel again and clearing the
    // device makes any effect of the second ok() visible.
    object("rateUs").setActive(true);
    Device::reset();
    panel().ok();
    EXPECT_TRUE(object("rateUs").activeSelf()) << "the press was used up by the first OK";
    EXPECT_EQ(Device::lastOpenedUrl(), "");
}

TEST_F(RateUsManagerTest, RemindMeLaterHidesThePanelAndStoresNothing) {
    // Index 4 is past the limit, so ok() would have opened the store and stored the rating;
    // remindMeLater() must do neither.
    pressStar(4);
    panel().remindMeLater();
    EXPECT_FALSE(object("rateUs").activeSelf());
    EXPECT_EQ(Prefs::getInt(PrefKeys::Rate), 0);
    EXPECT_TRUE(panel().press) << "the press is kept until OK";
    EXPECT_EQ(pictures(), "YYYYY");
}

}  // namespace
