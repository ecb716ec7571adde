/*
 * Loads a player with a camera, crosshair, health label and death fade, drives it by setting its
 * input fields or calling ApplyDamage, and looks at the results after one or more frames. Two
 * small types registered here stand in for a game's own: static counters that the player writes
 * its hit points to, and a usable object that counts its uses. Scenes are put together from JSON
 * text, and tests that go through several cases destroy the objects by id before the next load
 * brings the same ids again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelFixture.h"
#include "platform/ui/Text.h"
#include "support/TestPreferenceStore.h"

namespace platform {
namespace {

// Counters of the kind a game keeps for its objectives.
struct Tally {
    // One counter is a float and the other an int, because the player has to write to either kind.
    // Being static they outlive the scenes, so a test must reset them itself.
    static inline float health = 0;
    static inline int wholeHealth = 0;
};

// Something the player can use: it counts the times it was used.
class UseRecorder : public Behaviour {
  public:
    int used = 0;
    void onUse() { ++used; }
};

}  // namespace

REGISTER_TYPE(Tally) {
    type.staticField("health", &Tally::health).staticField("wholeHealth", &Tally::wholeHealth);
}
// The registered names are what the scenes and the player work with: "UseRecorder" as a component
// type in the JSON, and "onUse" as the operation.
REGISTER_TYPE(UseRecorder) {
    type.field("used", &UseRecorder::used).operation("onUse", &UseRecorder::onUse);
}

namespace {

// The player at the origin looking along +z through its camera, 0.7 up, with a crosshair, a health label
// and a death fade; and whatever a test puts in front of it.
std::string scene(std::string_view playerFields, std::string_view extra = "") {
    // Both arguments are spliced into the JSON as they are. The player fields land inside the
    // FPSPlayer component and the extra objects at the end of the object list, so each must start
    // with a comma unless it is empty.
    return std::string(R"({"objects": [
        {"id": "player", "tag": "Player", "components": [{"type": "FPSPlayer", "automaticKey": "Automatic",
            "crosshair": "crosshair", "healthText": "health", "deathFade": "fade", "deathFadeSeconds": 2)") +
           std::string(playerFields) + R"(}, {"type": "CapsuleCollider"}]},
        {"id": "eye", "parent": "player", "transform": {"position": [0, 0.7, 0]}, "components": [{"type": "Camera"}]},
        {"id": "crosshair"},
        {"id": "health", "components": [{"type": "Text"}]},
        {"id": "fade", "active": false, "components": [{"type": "Image", "color": [0, 0, 0, 0], "enabled": false}]})" +
           std::string(extra) + "]}";
}

class FPSPlayerTest : public testing::ModelFixture {
  protected:
    void load(std::string_view playerFields, std::string_view extra = "") {
        ASSERT_TRUE(loadScene(scene(playerFields, extra))) << logText();
        runFrames(1);
    }
    FPSPlayer& player() { return component<FPSPlayer>("player"); }

  private:
    // A new fixture is made for each test, and with it a new store.
    testing::TestPreferenceStore store_{assets() / "prefs.db"};
};

TEST_F(FPSPlayerTest, EveryHitLowersTheHitPointsAndTheCounterTakesThem) {
    struct Case {
        const char* counter;
        float damage;
        float health;
        int wholeHealth;
    };
    // The value -1 marks the counter that must stay untouched. A hit of 27.5 leaves 72.5, which
    // the int counter must show as 73, where plain truncation would give 72; 250 is more than the
    // player has and must end at 0.
    for (const Case& c : {Case{"Tally.health", 27.5f, 72.5f, -1}, Case{"Tally.wholeHealth", 27.5f, -1, 73},
                          Case{"Tally.health", 250, 0, -1}}) {
        SCOPED_TRACE(std::string(c.counter) + " " + std::to_string(c.damage));
        Tally::health = -1;
        Tally::wholeHealth = -1;
        load(std::string(R"(, "hitPointsCounter": ")") + c.counter + "\"");
        player().ApplyDamage(c.damage);
        EXPECT_EQ(Tally::health, c.health);
        EXPECT_EQ(Tally::wholeHealth, c.wholeHealth);
        EXPECT_EQ(player().hitPoints, std::max(100 - c.damage, 0.0f)) << "never below 0";
        world().destroyImmediate(object("player"));
        for (const char* id : {"crosshair", "health", "fade"}) {
            world().destroyImmediate(object(id));
        }
    }
}

TEST_F(FPSPlayerTest, HitsThatAreNoNumberOrNegativeAndCountersThatAreNoFieldAreRefused) {
    clearLog();
    load(R"(, "hitPointsCounter": "Tally.nothing")");
    EXPECT_EQ(logged("hitPointsCounter \"Tally.nothing\" names no static int or float field"), 1u)
        << logText();
    // NaN compares false with everything, so a plain test for damage below 0 would let it through;
    // -10, if accepted, would raise the hit points to 110. Each refusal is logged, hence the two
    // lines expected below.
    player().ApplyDamage(std::numeric_limits<float>::quiet_NaN());
    player().ApplyDamage(-10);
    EXPECT_EQ(player().hitPoints, 100);
    EXPECT_EQ(logged("damage"), 2u) << logText();
    player().ApplyDamage(10);
    EXPECT_EQ(player().hitPoints, 90) << "an unknown counter does not stop the hit";
}

TEST_F(FPSPlayerTest, DeathStopsTheControlsFadesForTwoSecondsThenAnnouncesOnce) {
    load("");
    int announced = 0;
    player().onDeath.addListener([&announced] { ++announced; });
    // Input is held down before the fatal hit, so that the checks can tell it was cleared by the
    // death.
    player().moveY = 1;
    player().fireHold = true;
    player().ApplyDamage(60);
    EXPECT_FALSE(player().restarting);
    player().ApplyDamage(60);
    EXPECT_TRUE(player().dead());
    EXPECT_TRUE(player().restarting) << "the controls stop";
    EXPECT_EQ(player().moveY, 0);
    EXPECT_FALSE(player().fireHold);

    GameObject& fade = object("fade");
    // The scene has the fade object inactive and its image disabled; death must turn on both or
    // nothing would be seen.
    EXPECT_TRUE(fade.activeInHierarchy());
    // With deathFadeSeconds at 2, one second brings the alpha from 0 to 0.5. A frame of 0.02 s
    // adds 0.01, so the tolerance allows for two frames.
    runFor(1.0, 0.02);
    EXPECT_NEAR(component<Image>("fade").color.a, 0.5f, 0.02f) << "half way through the fade";
    EXPECT_TRUE(component<Image>("fade").enabled());
    player().ApplyDamage(30);
    player().HealPlayer(25);
    EXPECT_EQ(player().hitPoints, 0) << "the dead are neither hurt nor healed";
    // This makes 1.9 s since the death, just short of the fade's end; the next run takes it to 2.1
    // s.
    runFor(0.9, 0.02);
    EXPECT_EQ(announced, 0) << "not before the fade is over";
    runFor(0.2, 0.02);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(component<Image>("fade").color.a, 1);
    player().ApplyDamage(100);
    runFor(3, 0.02);
    EXPECT_EQ(announced, 1) << "once, however often the body is hit";
    EXPECT_FALSE(object("crosshair").activeSelf()) << "no crosshair on a dead player";
}

TEST_F(FPSPlayerTest, TheCrosshairAndHealthLabelFollowThePlayer) {
    load(R"(, "crosshairEnabled": false)");
    EXPECT_FALSE(object("crosshair").activeSelf());
    player().setCrosshairShown(true);
    player().ApplyDamage(12.4f);
    runFrames(1);
    EXPECT_TRUE(object("crosshair").activeSelf());
    // 100 - 12.4 is 87.6, and the label shows it rounded, not cut off to 87.
    EXPECT_EQ(component<Text>("health").text, "88");
}

// What automatic fire makes of what the aim rests on, 5 m ahead.
TEST_F(FPSPlayerTest, AutomaticFireShootsWhatTheAimRestsOnIfItIsATarget) {
    constexpr const char* kBarrel = R"(, {"id": "barrel", "transform": {"position": [0, 0.7, 5]},
        "components": [{"type": "BoxCollider"}, {"type": "ExplosiveObject"}]})";
    // The collider sits on the child and the ExplosiveObject on its parent, so the target has to
    // be looked for above the object the aim meets.
    constexpr const char* kBarrelPart = R"(, {"id": "barrel", "transform": {"position": [0, 0.7, 5]},
        "components": [{"type": "ExplosiveObject"}]},
        {"id": "lid", "parent": "barrel", "components": [{"type": "BoxCollider"}]})";
    // The trigger at z = 3 lies between the eye and the barrel, and the aim must pass through it.
    constexpr const char* kBarrelBehindTrigger = R"(, {"id": "barrel", "transform": {"position": [0, 0.7, 5]},
        "components": [{"type": "BoxCollider"}, {"type": "ExplosiveObject"}]},
        {"id": "zone", "transform": {"position": [0, 0.7, 3]}, "components": [{"type": "BoxCollider",
        "isTrigger": true}]})";
    constexpr const char* kWall = R"(, {"id": "wall", "transform": {"position": [0, 0.7, 5]},
        "components": [{"type": "BoxCollider"}]})";
    // Fire sets both fire inputs, Hold clears them, and Unchanged leaves them as the player's own
    // input had them.
    enum class Expect { Fire, Hold, Unchanged };
    struct Case {
        const char* name;
        const char* extra;
        int automatic;
        Expect expect;
    };
    for (const Case& c :
         {Case{"a barrel", kBarrel, 1, Expect::Fire}, Case{"a barrel's part", kBarrelPart, 1, Expect::Fire},
          Case{"a barrel behind a trigger", kBarrelBehindTrigger, 1, Expect::Fire},
          Case{"a barrel, an unknown mode", kBarrel, 2, Expect::Hold}, Case{"a wall", kWall, 1, Expect::Hold},
          Case{"nothing", "", 1, Expect::Unchanged},
          Case{"a barrel in manual fire", kBarrel, 0, Expect::Unchanged}}) {
        SCOPED_TRACE(c.name);
        Prefs::setInt("Automatic", c.automatic);
        load("", c.extra);
        // Both earlier values are needed: starting from false, Hold and Unchanged look alike, and
        // starting from true, Fire and Unchanged do.
        for (const bool before : {false, true}) {
            player().fireHold = player().firePress = before;
            runFrames(1);
            const bool expected = c.expect == Expect::Fire || (c.expect == Expect::Unchanged && before);
            EXPECT_EQ(player().fireHold, expected) << "before " << before;
            EXPECT_EQ(player().firePress, expected) << "before " << before;
        }
        // The aim target is filled in by whatever lies ahead, a wall or a barrel in manual fire
        // included; it is empty only where the scene has nothing in front of the player.
        EXPECT_EQ(player().aimTarget.empty(), std::string_view(c.extra).empty());
        // Not every case has a barrel, zone or wall, hence find and the null test in place of
        // object.
        for (GameObject* left : {find("player"), find("crosshair"), find("health"), find("fade"),
                                 find("barrel"), find("zone"), find("wall")}) {
            if (left != nullptr) {
                world().destroyImmediate(*left);
            }
        }
    }
}

TEST_F(FPSPlayerTest, AUsePressTellsTheUsableObjectInReachOnce) {
    struct Case {
        const char* name;
        float distance;
        const char* tag;
        bool onChild;  // the collider on a child of the tagged object
        int used;
    };
    for (const Case& c :
         {Case{"in reach", 2, "Usable", false, 1}, Case{"its part in reach", 2, "Usable", true, 1},
          Case{"out of reach", 4, "Usable", false, 0}, Case{"not for use", 2, "Untagged", false, 0}}) {
        SCOPED_TRACE(c.name);
        // The extra half unit puts the near face of the box, not its centre, at the given
        // distance: 2 gives a centre at z = 2.5.
        const std::string position = "[0, 0.7, " + std::to_string(c.distance + 0.5f) + "]";
        const std::string collider = R"({"type": "BoxCollider"})";
        // The tag and the recorder stay on "thing" in every case; with onChild the collider moves
        // to a child, so the use must find its way from the part to the tagged parent.
        load("", std::string(R"(, {"id": "thing", "tag": ")") + c.tag + R"(", "transform": {"position": )" +
                     position + R"(}, "components": [{"type": "UseRecorder"})" +
                     (c.onChild ? "" : ", " + collider) + "]}" +
                     (c.onChild ? R"(, {"id": "part", "parent": "thing", "components": [)" + collider + "]}"
                                : ""));
        player().useHold = true;
        runFrames(3);
        // A frame with the key up has to pass, or the following press would count as the same one
        // still held.
        player().useHold = false;
        runFrames(1);
        EXPECT_EQ(component<UseRecorder>("thing").used, c.used) << "held for three frames: one use";
        player().useHold = true;
        runFrames(1);
        EXPECT_EQ(component<UseRecorder>("thing").used, 2 * c.used) << "a second press: a second use";
        for (const char* id : {"player", "crosshair", "health", "fade", "thing"}) {
            world().destroyImmediate(object(id));
        }
    }
}

}  // namespace
}  // namespace platform
