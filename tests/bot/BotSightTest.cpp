/*
 * Checks what the bot's sight reports of a small scene: which soldiers count as seen, and what it
 * reads off the HUD and the radar. The fixture adds a soldier and a radar-marked object, then
 * starts the level on the sight. The tests move or switch things, look again and read the results.
 */
#include "bot/BotSight.h"

#include <gtest/gtest.h>

#include <string>

#include "BotSceneFixture.h"
#include "platform/kits/radar/RadarMarker.h"

namespace {

using namespace platform;

class Seeing : public bot::testing::BotScene {
  protected:
    Seeing() {
        soldier_ = &soldier({0, 0, 10});
        marked_ = &world().create("gun");
        marked_->transform().setPosition({10, 0, 20});
        marked_->addComponent<RadarMarker>().icon = "objective";
        sight_.beginLevel(world());
    }

    // Places the soldier's feet and looks.
    bool seesSoldierAt(Vector3 at) {
        soldier_->transform().setPosition(at);
        lookNow();
        return !sight_.enemies().empty();
    }

    GameObject* soldier_ = nullptr;
    GameObject* marked_ = nullptr;
};

TEST_F(Seeing, SeesASoldierOnlyInTheLensWithinRangeAndWithNothingBetween) {
    struct Case {
        Vector3 at;
        bool wall;
        bool seen;
        const char* what;
    };
    // Angles are taken from the origin along +z: 5.8 / 10 is the tangent of about 30 degrees, 17.3
    // / 10 of about 60.
    for (const Case& c :
         {Case{{0, 0, 10}, false, true, "straight ahead"}, Case{{0, 0, 10}, true, false, "behind the wall"},
          Case{{0, 0, -10}, false, false, "behind the player"},
          Case{{5.8f, 0, 10}, false, true, "30 degrees to the right"},
          Case{{17.3f, 0, 10}, false, false, "60 degrees to the right, out of the lens"},
          Case{{0, 0, 90}, false, false, "beyond the sight range"}}) {
        // Set in every case, so the wall of the second does not stay up for the rest.
        wall_->setActive(c.wall);
        EXPECT_EQ(seesSoldierAt(c.at), c.seen) << c.what;
    }
    // The last case left the wall off and the soldier returns to the first case's place, so only
    // his hit points can hide him.
    soldier_->getComponent<CharacterDamage>()->hitPoints = 0;
    EXPECT_FALSE(seesSoldierAt({0, 0, 10})) << "a dead soldier is not fought";
}

TEST_F(Seeing, ReadsTheHudAndPutsTheRadarsMarksWhereTheyAre) {
    wall_->setActive(false);
    // Turned to face +x: the radar's read-out turns with the player, the marks' places must not.
    player_->transform().setEulerAngles({0, 90, 0});
    // Called for its look, which refreshes the readings; whether the soldier is seen does not
    // matter here.
    seesSoldierAt({0, 0, -30});
    EXPECT_NEAR(sight_.yaw(), 90, 0.01f);
    EXPECT_EQ(sight_.health(), 73);
    EXPECT_EQ(sight_.enemiesLeft(), 3);
    EXPECT_EQ(sight_.ammoLoaded(), 12);
    EXPECT_EQ(sight_.ammoReserve(), 60);
    EXPECT_EQ(sight_.notification(), "Find the gun");
    ASSERT_EQ(sight_.marks().size(), 1u);
    const BotSight::Mark& mark = sight_.marks().front();
    EXPECT_EQ(mark.icon, "objective");
    EXPECT_NEAR(mark.position.x, 10, 0.01f);
    EXPECT_NEAR(mark.position.z, 20, 0.01f);
    // Once the panel is off the screen, there is no notification to read.
    world().findById("note")->setActive(false);
    now_ += 1;
    sight_.look(now_);
    EXPECT_EQ(sight_.notification(), "");
}

}  // namespace
