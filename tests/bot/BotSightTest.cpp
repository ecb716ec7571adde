#include "bot/BotSight.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/EngineFixture.h"
#include "platform/kits/radar/Radar.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

// A player at the origin looking along +z through a 60-degree lens at 16:9, one soldier, a wall that can be
// put between them, the HUD's labels and a radar with one marked object.
class Seeing : public platform::testing::EngineFixture {
  protected:
    Seeing() {
        settings_.healthText = "health";
        settings_.enemiesText = "enemies";
        settings_.grenadesText = "grenades";
        settings_.healthBoxesText = "boxes";
        settings_.ammoText = "ammo";
        settings_.notificationText = "note";
        GameObject& player = world().create("player");
        player_ = &player;
        player.setTag("Player");
        player.transform().setPosition({0, 0.9f, 0});
        GameObject& camera = world().create("camera", &player.transform());
        camera.setTag("MainCamera");
        camera.transform().setLocalPosition({0, 0.7f, 0});
        camera.addComponent<Camera>().setAspect(16.0f / 9);
        soldier_ = &world().create("soldier");
        soldier_->addComponent<CharacterDamage>();
        GameObject& body = world().create("body", &soldier_->transform());
        body.transform().setLocalPosition({0, 0.75f, 0});
        body.addComponent<CapsuleCollider>().setHeight(1.5f);
        wall_ = &world().create("wall");
        wall_->transform().setPosition({0, 1.5f, 5});
        wall_->addComponent<BoxCollider>().setSize({4, 3, 0.5f});
        label("health", "73");
        label("enemies", "3 / 8");
        label("ammo", "12 / 60");
        label("note", "Find the gun");
        GameObject& radar = world().create("radar");
        radar.addComponent<Radar>().player = &player;
        marked_ = &world().create("gun");
        marked_->transform().setPosition({10, 0, 20});
        marked_->addComponent<RadarMarker>().icon = "objective";
        sight_.beginLevel(world());
    }

    void label(const std::string& id, const std::string& text) {
        GameObject& object = world().create(id);
        object.setId(id);
        object.addComponent<Text>().text = text;
    }
    // Places the soldier's feet, runs a frame for the physics to take it, and looks.
    bool seesSoldierAt(Vector3 at) {
        soldier_->transform().setPosition(at);
        runFrames(1);
        now_ += 1;
        sight_.look(now_);
        return !sight_.enemies().empty();
    }

    BotFighterSettings settings_;
    BotSight sight_{settings_};
    GameObject* player_ = nullptr;
    GameObject* soldier_ = nullptr;
    GameObject* wall_ = nullptr;
    GameObject* marked_ = nullptr;
    double now_ = 0;
};

TEST_F(Seeing, SeesASoldierOnlyInTheLensWithinRangeAndWithNothingBetween) {
    struct Case {
        Vector3 at;
        bool wall;
        bool seen;
        const char* what;
    };
    for (const Case& c :
         {Case{{0, 0, 10}, false, true, "straight ahead"}, Case{{0, 0, 10}, true, false, "behind the wall"},
          Case{{0, 0, -10}, false, false, "behind the player"},
          Case{{5.8f, 0, 10}, false, true, "30 degrees to the right"},
          Case{{17.3f, 0, 10}, false, false, "60 degrees to the right, out of the lens"},
          Case{{0, 0, 90}, false, false, "beyond the sight range"}}) {
        wall_->setActive(c.wall);
        EXPECT_EQ(seesSoldierAt(c.at), c.seen) << c.what;
    }
    soldier_->getComponent<CharacterDamage>()->hitPoints = 0;
    EXPECT_FALSE(seesSoldierAt({0, 0, 10})) << "a dead soldier is not fought";
}

TEST_F(Seeing, ReadsTheHudAndPutsTheRadarsMarksWhereTheyAre) {
    wall_->setActive(false);
    // Turned to face +x: the radar's read-out turns with the player, the marks' places must not.
    player_->transform().setEulerAngles({0, 90, 0});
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
