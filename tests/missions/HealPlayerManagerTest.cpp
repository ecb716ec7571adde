/*
 * Checks the health button by loading a small scene with a chosen number of boxes, setting the
 * player's hit points and pressing. A press either spends a box and heals, shows the "enough"
 * message, opens the insufficient-funds panel or does nothing. The results are read from the
 * player, the store, the label and the panels, which must agree with one another.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/FrontendFixture.h"
#include "missions/HealPlayerManager.h"
#include "platform/core/Time.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Data_Store.h"

using namespace platform;

namespace {

// The health button with its box count and its "enough" message, the player, the store and the
// insufficient-funds panel.
constexpr const char* kScene = R"({"objects": [
    {"id": "store", "components": [{"type": "Data_Store"}]},
    {"id": "player", "tag": "Player", "components": [{"type": "FPSPlayer"}]},
    {"id": "healthButton", "components": [{"type": "HealPlayerManager", "Healthcount": "boxes",
        "sufficientHealth": "enough"}]},
    {"id": "boxes", "components": [{"type": "Text", "text": "-"}]},
    {"id": "enough", "active": false},
    {"id": "funds", "components": [{"type": "UnsufficienctAmountPanel", "thisPanel": "fundsPanel",
        "itmeIcons": ["icon_health_box", "icon_grenade", "icon_coins"], "TargetImage": "fundsIcon"}]},
    {"id": "fundsPanel", "active": false},
    {"id": "fundsIcon", "components": [{"type": "Image", "sprite": "icon_coins"}]}
]})";

class HealPlayerManagerTest : public frontend::testing::FrontendFixture {
  protected:
    // The number of boxes is saved before loading so that the store starts with it. The frame then
    // lets the button find the player and fill its label.
    void load(int boxes) {
        Prefs::setInt("HealthBoxes", boxes);
        ASSERT_TRUE(loadScene(kScene)) << logText();
        runFrames(1);
    }
    HealPlayerManager& button() { return component<HealPlayerManager>("healthButton"); }
    FPSPlayer& player() { return component<FPSPlayer>("player"); }
    int boxes() { return component<Data_Store>("store").TotalHealthPackets; }
};

TEST_F(HealPlayerManagerTest, APressHealsBy25WithABoxOrSaysWhyNot) {
    struct Case {
        float hitPoints;
        int boxes;
        float healed;
        int boxesLeft;
        bool enoughShown;
        bool fundsPanel;
    };
    // At 75 a box heals to exactly 100, while 80 would go past it and is refused with the message.
    // With no box at 50 the funds panel opens. At 0 and 0.5 a press does nothing: no healing, no
    // box spent and no message.
    for (const Case& c : {Case{80, 3, 80, 3, true, false}, Case{75, 3, 100, 2, false, false},
                          Case{40, 1, 65, 0, false, false}, Case{50, 0, 50, 0, false, true},
                          Case{0, 3, 0, 3, false, false}, Case{0.5f, 3, 0.5f, 3, false, false}}) {
        SCOPED_TRACE(std::to_string(c.hitPoints) + " hit points, " + std::to_string(c.boxes) + " boxes");
        // The no-box case saves 1 under this key, and the preferences outlast the scene, so each
        // case starts from 0.
        Prefs::setInt("Health", 0);
        load(c.boxes);
        EXPECT_EQ(button()._FPSPlayer.get(), &player()) << "found in the scene";
        // Set after load, so that the player's own start cannot overwrite it.
        player().hitPoints = c.hitPoints;
        button().HealPlayer();
        EXPECT_EQ(player().hitPoints, c.healed);
        EXPECT_EQ(boxes(), c.boxesLeft);
        EXPECT_EQ(component<Text>("boxes").text, std::to_string(c.boxesLeft));
        EXPECT_EQ(object("enough").activeSelf(), c.enoughShown);
        EXPECT_EQ(object("fundsPanel").activeSelf(), c.fundsPanel);
        EXPECT_EQ(Prefs::getInt("Health"), c.fundsPanel ? 1 : 0);
        if (c.fundsPanel) {
            // The icon starts as coins in the scene, so the health box shows that the panel was
            // told what is lacking.
            EXPECT_EQ(component<Image>("fundsIcon").sprite, "icon_health_box");
            EXPECT_EQ(Time::timeScale(), 0) << "the panel pauses play";
            // The time scale is static. Left at 0, it would keep the cases and tests that follow
            // paused.
            Time::setTimeScale(1);
        }
        // The next case loads the same scene with the same ids, so the eight objects of this one
        // have to go first.
        for (GameObject* left : {find("store"), find("player"), find("healthButton"), find("boxes"),
                                 find("enough"), find("funds"), find("fundsPanel"), find("fundsIcon")}) {
            world().destroyImmediate(*left);
        }
    }
}

TEST_F(HealPlayerManagerTest, TheEnoughMessageHidesItselfTwoSecondsLater) {
    load(3);
    player().hitPoints = 90;
    button().HealPlayer();
    // Checked on both sides of the 2 s: shown at 1.9 s, hidden by 2.1 s.
    runFor(1.9);
    EXPECT_TRUE(object("enough").activeSelf());
    runFor(0.2);
    EXPECT_FALSE(object("enough").activeSelf());
}

TEST_F(HealPlayerManagerTest, TheLabelFollowsTheStoreAndTheFreeGrenadeIsGranted) {
    load(2);
    // 2 boxes and 3 more make 5. The label is read after a frame, since it follows the store and
    // is not written by the test.
    component<Data_Store>("store").PurchaseHealthBoxes(3, true);
    runFrames(1);
    EXPECT_EQ(component<Text>("boxes").text, "5");
    // Both counts are noted before the call, so the check holds whatever the store starts with:
    // one grenade more, the same coins.
    const int grenades = component<Data_Store>("store").TotalGernade;
    const float coins = component<Data_Store>("store").totalScore;
    button().PurchaseGernad();
    EXPECT_EQ(component<Data_Store>("store").TotalGernade, grenades + 1);
    EXPECT_EQ(component<Data_Store>("store").totalScore, coins) << "for nothing";
}

}  // namespace
