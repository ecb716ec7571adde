/*
 * Kills two soldiers made from the shipped templates, one by hits on the head and one by a
 * barrel's explosion, and checks that each death takes one off the enemy counter and adds 100 to
 * the score. The fixture copies the templates into the test's own files, loads the cut-down level
 * scene, then adds the floor and navigation mesh before anything is placed. The test reads the
 * counter and the store again after each death.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "level/EnemyCounter.h"
#include "level/LevelFixture.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/ExplosiveObject.h"
#include "platform/kits/shooter/LocationDamage.h"
#include "progress/Data_Store.h"

namespace level::testing {
namespace {

// The game's own soldier and barrel templates in the level scene, on a floor with a navigation mesh.
class EnemyDeathTest : public LevelFixture {
  protected:
    EnemyDeathTest() {
        for (const char* name : {"soldier", "barrel", "barrelBlast", "muzzleFlash", "tracer"}) {
            std::ifstream in(std::filesystem::path(STRIKEFORCE_ASSET_DIR) / "templates" /
                             (std::string(name) + ".json"));
            std::stringstream text;
            text << in.rdbuf();
            writeTemplate(name, text.str());
        }
    }

    void SetUp() override {
        start(kLevelScene, 1);
        // The floor's centre is at -0.5 and it is 1 high, so its top is at y = 0, the height the
        // soldiers are placed at. It reaches 15 each way from the origin, enough for soldiers at x
        // = -8 and 8 and the player at z = 12.
        ASSERT_TRUE(loadScene(R"({"objects": [
            {"id": "ground", "transform": {"position": [0, -0.5, 0]}, "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
            {"id": "navigation", "components": [{"type": "NavMeshSurface", "layerMask": -8193}]}]})"))
            << logText();
        auto& counter = component<EnemyCounter>("counter");
        counter.TotalEnemies = 2;
        counter.EnemiesLeft = 2;
        object("player").transform().setPosition({0, 1, 12});
        engine().runFrame(1.0 / 60);
    }

    platform::GameObject& make(const char* name, platform::Vector3 at) {
        platform::GameObject* made =
            engine().templates().instantiate(name, at, platform::Quaternion::identity());
        EXPECT_NE(made, nullptr) << logText();
        // After a failed placement the caller still gets a valid reference, so the test reports
        // the failure instead of reading through null.
        return made != nullptr ? *made : engine().world().create("missing");
    }

    int enemiesLeft() { return component<EnemyCounter>("counter").EnemiesLeft; }
    float coins() { return component<Data_Store>("store").totalScore; }
};

TEST_F(EnemyDeathTest, EachSoldierKilledCountsOnceWhetherShotOrCaughtInABarrelsBlast) {
    platform::GameObject& shot = make("soldier", {-8, 0, 0});
    platform::GameObject& blasted = make("soldier", {8, 0, 0});
    platform::GameObject& barrel = make("barrel", {8, 0.5f, 2});
    engine().runFrame(1.0 / 60);
    const float before = coins();

    // A head shot of 40 takes the head's multiplier: 120 of his 100 hit points.
    platform::LocationDamage* head = nullptr;
    for (auto* part : shot.getComponentsInChildren<platform::LocationDamage>()) {
        head = part->headShot ? part : head;
    }
    ASSERT_NE(head, nullptr);
    // The first hit kills. The second head hit and the body hit land on a dead soldier and must
    // change nothing, so headShots stays 1 and the counter goes from 2 to 1 only.
    head->ApplyDamage(40, {1, 0, 0}, {-12, 1, 0}, {}, true, false);
    head->ApplyDamage(40, {1, 0, 0}, {-12, 1, 0}, {}, true, false);
    shot.getComponent<platform::CharacterDamage>()->ApplyDamage(40, {1, 0, 0}, {-12, 1, 0}, {}, true, false);
    EXPECT_EQ(shot.getComponent<platform::CharacterDamage>()->headShots, 1);
    EXPECT_EQ(enemiesLeft(), 1);
    EXPECT_FLOAT_EQ(coins(), before + 100);

    // Both of the second soldier's parts are in the blast; he dies once.
    barrel.getComponent<platform::ExplosiveObject>()->ApplyDamage(1000);
    // The blast gets half a second of frames to reach the soldier, two units from the barrel,
    // before the results are read.
    runFor(0.5);
    EXPECT_TRUE(blasted.getComponent<platform::CharacterDamage>()->dead()) << logText();
    EXPECT_EQ(enemiesLeft(), 0);
    EXPECT_FLOAT_EQ(coins(), before + 200);
}

}  // namespace
}  // namespace level::testing
