#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include <fmt/format.h>

#include "level/BW_Timer.h"
#include "level/EnemyCounter.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/ObjectiveTasks.h"
#include "missions/HaliHealth.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/engine/Engine.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/kits/shooter/ExplosiveObject.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/kits/shooter/FPSRigidBodyWalker.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/prefs/Prefs.h"
#include "progress/Data_Store.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPreferenceStore.h"

namespace missions::testing {
namespace {

using namespace platform;

// What a fight in the test yard left behind: every position, hit point and stored key, as text, and the few
// figures that show a fight took place.
struct YardOutcome {
    std::string state;
    float playerHitPoints = 0;
    int shotsFired = 0;
    int soldiersDead = 0;
};

std::string vector(Vector3 v) {
    return fmt::format("({:.9g}, {:.9g}, {:.9g})", v.x, v.y, v.z);
}

// The gameplay scene of level 2 (three enemies, no task) in the medium band with the AK-47 drawn, from the
// seed, on a data directory and store of its own, its briefing confirmed and the test yard placed round the
// player, who stands at its centre facing +z.
class YardGame {
  public:
    explicit YardGame(std::uint64_t seed) {
        DataAsset::unloadAll();
        BW_Timer::isTimerPaused = true;
        ObjectiveTasks::ResetAllvariabel();
        for (const auto& [key, value] : {std::pair{"Weapon_1", 1},
                                         {"Weapon_4", 1},
                                         {"SlectedWeaponIndex", 4},
                                         {"RepeatOnce", 1},
                                         {"LevelNumber", 2},
                                         {"Difficulty", 1}}) {
            Prefs::setInt(key, value);
        }
        engine_ = std::make_unique<Engine>(STRIKEFORCE_ASSET_DIR, seed);
        EXPECT_TRUE(engine_->scenes().readBuildSettings());
        EXPECT_TRUE(engine_->scenes().loadNow("gameplay"));
        run(4);
        GamePlayUIControllerModified::share.call(&GamePlayUIControllerModified::ObjectstartBtnClikck);
        EXPECT_NE(Templates::place("test_yard", {0, 0, 0}), "");
        player_ = engine_->world().findObjectOfType<FPSPlayer>();
        if (player_ == nullptr) {
            ADD_FAILURE() << "no player";
            player_ = &engine_->world().create("missing").addComponent<FPSPlayer>();
        }
        player_->transform().setPosition({0, 0.9f, 0});
        player_->transform().setRotation(Quaternion::identity());
    }
    YardGame(const YardGame&) = delete;
    YardGame& operator=(const YardGame&) = delete;
    ~YardGame() {
        engine_.reset();
        DataAsset::unloadAll();
    }

    Engine& engine() { return *engine_; }
    FPSPlayer& player() { return *player_; }
    void run(double seconds) {
        for (int frame = static_cast<int>(seconds * 60); frame > 0; --frame) {
            engine_->runFrame(1.0 / 60);
        }
    }

  private:
    platform::testing::TemporaryDirectory directory_{"yard"};
    platform::testing::TestPreferenceStore prefs_{directory_.path() / "prefs.db"};
    std::unique_ptr<Engine> engine_;
    FPSPlayer* player_ = nullptr;
};

// In the yard the player shoots at soldier A, turns right towards B, shoots, walks forward a second, then
// waits.
YardOutcome fightInTheYard(std::uint64_t seed) {
    YardGame game(seed);
    Engine& engine = game.engine();
    FPSPlayer* player = &game.player();
    auto run = [&game](double seconds) { game.run(seconds); };
    ConsoleInputSource& input = engine.consoleInput();
    auto hold = [&](const char* axis, float value) {
        input.setAxis(axis, value);
        run(1.0 / 60);
        input.setAxis(axis, 0);
    };
    hold("Mouse Y", -3.7f);
    input.press("Fire");
    run(1);
    input.release("Fire");
    hold("Mouse X", 36.869898f);
    input.press("Fire");
    run(0.6);
    input.release("Fire");
    input.setAxis("Joystick Move Y", 1);
    run(1);
    input.clear();
    run(6);

    YardOutcome outcome;
    outcome.playerHitPoints = player->hitPoints;
    std::string& state = outcome.state;
    state += fmt::format("player {} {} hp {:.9g}\n", vector(player->transform().position()),
                         vector(player->transform().eulerAngles()), player->hitPoints);
    for (const char* name : {"SoldierA", "SoldierB", "SoldierC"}) {
        const GameObject* soldier = engine.world().findByName(name, true);
        if (soldier == nullptr) {
            state += fmt::format("{} gone\n", name);  // removed some seconds after his death
            ++outcome.soldiersDead;
            continue;
        }
        const auto* damage = soldier->getComponent<CharacterDamage>();
        const auto* ai = soldier->getComponent<EnemySoldier>();
        outcome.soldiersDead += damage != nullptr && damage->dead() ? 1 : 0;
        state += fmt::format("{} {} hp {:.9g} state {} shots {} hits {}\n", name,
                             vector(soldier->transform().position()), damage ? damage->hitPoints : -1,
                             ai ? static_cast<int>(ai->state) : -1, ai ? ai->shotsFired : -1,
                             ai ? ai->shotsHit : -1);
    }
    for (const HaliHealth* heli : engine.world().findObjectsOfType<HaliHealth>()) {
        state += fmt::format("heli {} {} hp {:.9g}\n", heli->gameObject().tag(),
                             vector(heli->transform().position()), heli->hitPoints);
    }
    for (const ExplosiveObject* barrel : engine.world().findObjectsOfType<ExplosiveObject>()) {
        state +=
            fmt::format("barrel {} hp {:.9g}\n", vector(barrel->transform().position()), barrel->hitPoints);
    }
    outcome.shotsFired = ObjectiveTasks::UsedBullets_Player;
    state += fmt::format("shots {} health {:.9g} coins {:.9g} boxes {} weapon {}\n",
                         ObjectiveTasks::UsedBullets_Player, ObjectiveTasks::UsedHealth_Player,
                         Prefs::getFloat("TotalScore"), Prefs::getInt("HealthBoxes"),
                         Prefs::getInt("SlectedWeaponIndex"));
    return outcome;
}

TEST(CombatYard, TheSameSeedAndInputGiveTheSameFightTwice) {
    const YardOutcome first = fightInTheYard(5);
    const YardOutcome second = fightInTheYard(5);
    EXPECT_EQ(first.state, second.state);
    // A fight took place: the player shot and killed, and was hit.
    EXPECT_GT(first.shotsFired, 0) << first.state;
    EXPECT_GE(first.soldiersDead, 1) << first.state;
    EXPECT_LT(first.playerHitPoints, 100) << first.state;
    // The seed is what the fight turns on: the soldiers' aim and the guns' spread come from it.
    EXPECT_NE(fightInTheYard(6).state, first.state);
}

// The player's gun reaches a helicopter through its damage operation: the one it is kept aimed at falls,
// which counts as a kill and pays for it, and leaves its explosion behind.
TEST(CombatYard, AHelicopterShotDownCountsAsAKill) {
    YardGame game(3);
    HaliHealth* target = nullptr;
    for (HaliHealth* heli : game.engine().world().findObjectsOfType<HaliHealth>()) {
        if (heli->gameObject().compareTag("Heli")) {
            target = heli;
        }
    }
    ASSERT_NE(target, nullptr);
    const Ref<HaliHealth> heli(target);
    auto* walker = game.player().gameObject().getComponent<FPSRigidBodyWalker>();
    ASSERT_NE(walker, nullptr);
    ConsoleInputSource& input = game.engine().consoleInput();
    input.press("Fire");
    for (int frame = 0; frame < 5 * 60 && !heli.empty(); ++frame) {
        // Kept on him by the walker's own yaw and pitch, as the look axis would turn them.
        const Vector3 eye = game.player().transform().position() + Vector3{0, 0.7f, 0};
        const Vector3 to = heli.get()->transform().position() - eye;
        const float degrees = 180 / std::numbers::pi_v<float>;
        game.player().transform().setRotation(Quaternion::euler({0, std::atan2(to.x, to.z) * degrees, 0}));
        walker->pitch = -std::atan2(to.y, std::hypot(to.x, to.z)) * degrees;
        game.run(1.0 / 60);
    }
    input.release("Fire");
    EXPECT_TRUE(heli.empty()) << "still flying";
    EXPECT_EQ(EnemyCounter::_instance.get()->EnemiesLeft, 2);
    EXPECT_EQ(Data_Store::Instance.get()->totalScore, 100);
    EXPECT_NE(game.engine().world().findByName("BombExplosion"), nullptr);
}

// The yard's mesh is cut from its ground and cover alone: where each soldier and the player stand, it runs on
// under them rather than round them, so that none of them starts in a hole of his own making.
TEST(CombatYard, ItsMeshRunsUnderWhereTheSoldiersAndThePlayerStand) {
    DataAsset::unloadAll();
    platform::testing::TemporaryDirectory directory("yard");
    platform::testing::TestPreferenceStore prefs(directory.path() / "prefs.db");
    Engine engine(STRIKEFORCE_ASSET_DIR, 1);
    GameObject& player = engine.world().create("player");
    player.setTag("Player");
    player.setLayer(8);
    player.transform().setPosition({0, 0.9f, 0});
    player.addComponent<CapsuleCollider>();
    ASSERT_NE(Templates::place("test_yard", {0, 0, 0}), "");
    engine.runFrame(1.0 / 60);
    const NavMesh* mesh = Navigation::current().mesh();
    ASSERT_NE(mesh, nullptr);
    for (const char* spot : {"SoldierSpotA", "SoldierSpotB", "SoldierSpotC"}) {
        SCOPED_TRACE(spot);
        const GameObject* at = engine.world().findByName(spot);
        ASSERT_NE(at, nullptr);
        EXPECT_TRUE(mesh->nearest(at->transform().position(), {0.05f, 0.5f, 0.05f}).has_value());
    }
    EXPECT_TRUE(mesh->nearest({0, 0, 0}, {0.05f, 0.5f, 0.05f}).has_value()) << "under the player";
    DataAsset::unloadAll();
}

}  // namespace
}  // namespace missions::testing
