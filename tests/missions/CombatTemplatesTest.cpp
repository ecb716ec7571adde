/*
 * Builds the real combat templates from the asset directory and checks that each carries the parts
 * its behaviour needs. Templates refer to one another by name, so the tests follow those names
 * onward: rocket to explosion, launcher to projectile, helicopter to wreck. Each name is
 * instantiated through make(), because a wrong one shows up only then.
 */
#include <gtest/gtest.h>

#include <string>

#include "missions/HaliHealth.h"
#include "missions/PoliceHelicopterController.h"
#include "missions/explosionForce.h"
#include "missions/rocket.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/kits/flight/Projectile.h"
#include "platform/kits/flight/WeaponController.h"
#include "platform/kits/flight/WeaponLauncher.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/kits/shatter/ExploderObject.h"
#include "platform/kits/shooter/ExplosiveObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace missions::testing {
namespace {

using namespace platform;

// The game's own templates, as the binary makes them.
class CombatTemplatesTest : public ::testing::Test {
  protected:
    // Capturing starts after the engine is built and the buffer is emptied, so a failure message
    // shows what was logged since then. Audio clips are reset here and in the destructor because
    // that state is static and would carry over into other tests.
    CombatTemplatesTest() : engine_(STRIKEFORCE_ASSET_DIR) {
        AudioClip::reset();
        Log::setEnabled(true);
        Log::setCapturing(true);
        Log::capture().clear();
    }
    ~CombatTemplatesTest() override { AudioClip::reset(); }

    // An unknown or broken template is recorded as a failure along with the log, and an empty
    // object is returned so that the reference stays valid. The caller's component checks then
    // fail instead of reading through null.
    GameObject& make(const std::string& name) {
        GameObject* made = engine_.templates().instantiate(name, {0, 50, 0}, Quaternion::identity());
        if (made == nullptr) {
            ADD_FAILURE() << name << ":\n" << logged();
            return engine_.world().create("missing");
        }
        return *made;
    }
    static std::string logged() {
        std::string text;
        for (const std::string& line : Log::capture().lines()) {
            text += line + "\n";
        }
        return text;
    }

    Engine engine_;
};

TEST_F(CombatTemplatesTest, TheRocketAndItsExplosionAreWhole) {
    GameObject& flying = make("rocket");
    const auto* warhead = flying.getComponent<rocket>();
    ASSERT_NE(warhead, nullptr);
    EXPECT_NE(flying.getComponent<ExplosiveObject>(), nullptr);
    EXPECT_NE(flying.getComponent<Rigidbody>(), nullptr);
    EXPECT_NE(flying.getComponent<MeshRenderer>(), nullptr);
    for (const std::string& blast : {warhead->explosion, std::string("bombExplosion")}) {
        SCOPED_TRACE(blast);
        GameObject& made = make(blast);
        const auto* force = made.getComponent<explosionForce>();
        ASSERT_NE(force, nullptr);
        // Since slot 0 is not picked, two entries are the least that leave one sound to play.
        EXPECT_GE(force->explodeSounds.size(), 2u) << "slot 0 is never picked";
        for (const AudioClip& clip : force->explodeSounds) {
            EXPECT_FALSE(clip.empty());
        }
        EXPECT_NE(made.getComponent<AudioSource>(), nullptr);
    }
}

TEST_F(CombatTemplatesTest, BothHelicoptersAreArmedAndHaveTheirWayPointsAndWreck) {
    for (const char* name : {"attackHelicopter", "attackHelicopterSmooth"}) {
        SCOPED_TRACE(name);
        make(name);
        // The controller is looked up by type because it need not sit on the template's root
        // object.
        auto* controller = engine_.world().findObjectOfType<PoliceHelicopterController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->gameObject().compareTag("Heli"), std::string(name) == "attackHelicopter");
        // Two empty references could also compare equal, so the second operand requires that
        // Player really refers to something.
        EXPECT_TRUE(controller->Player == controller->AttackPostion && controller->Player);
        EXPECT_TRUE(controller->CoverPostion);
        const WeaponController* weapons = controller->WeaponControl.get();
        ASSERT_NE(weapons, nullptr);
        ASSERT_EQ(weapons->launchers.size(), 1u);
        const WeaponLauncher* launcher = weapons->launchers[0].get();
        ASSERT_NE(launcher, nullptr);
        EXPECT_NE(make(launcher->projectile).getComponent<Projectile>(), nullptr);
        const auto* health = controller->gameObject().getComponent<HaliHealth>();
        ASSERT_NE(health, nullptr);
        EXPECT_NE(make(health->Explision).getComponent<explosionForce>(), nullptr);
        // Removes the whole tree from its root, way-points included, so that the next pass's
        // search by type cannot find this helicopter.
        engine_.world().destroyImmediate(controller->transform().root().gameObject());
    }
}

TEST_F(CombatTemplatesTest, TheVehicleIsAShatterableMarkedTarget) {
    GameObject& vehicle = make("exploderVehicle");
    EXPECT_TRUE(vehicle.compareTag("Exploder"));
    const auto* exploder = vehicle.getComponent<ExploderObject>();
    ASSERT_NE(exploder, nullptr);
    EXPECT_FALSE(exploder->brokenClip.empty());
    // Exactly one binding is expected, so both a lost handler and a duplicated one fail here.
    EXPECT_EQ(exploder->onExploded.bindings().bindings().size(), 1u);
    EXPECT_NE(vehicle.getComponent<RadarMarker>(), nullptr);
}

}  // namespace
}  // namespace missions::testing
