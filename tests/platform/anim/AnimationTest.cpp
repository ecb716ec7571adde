/*
 * Plays clips on an Animation component and steps the clock to see when they end, with play called
 * from code, from button bindings and by automatic start. Clips here have only a name and a
 * length, so the checks are on isPlaying and on the log. Most tests share the weapon scene loaded
 * in SetUp; those about automatic start and a misnamed default clip load a scene of their own. The
 * Animator test needs no scene and covers its named parameters alone.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

// Automatic play is off, so each test starts with nothing playing. The three lengths differ, which
// lets a test tell by the time passed which clip is running. The ready button passes an empty name
// where the fire button names its clip.
constexpr const char* kWeapon = R"({"objects": [
    {"id": "weapon", "components": [{"type": "Animation", "clip": "ready", "playAutomatically": false,
        "clips": [{"name": "ready", "length": 0.5}, {"name": "fire", "length": 1}, {"name": "reload", "length": 2}]}]},
    {"id": "fireButton", "components": [{"type": "Button",
        "onClick": [{"target": "weapon", "call": "Animation.play", "arg": "fire"}]}]},
    {"id": "readyButton", "components": [{"type": "Button",
        "onClick": [{"target": "weapon", "call": "Animation.play", "arg": ""}]}]}]})";

class AnimationTest : public testing::ModelFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(loadScene(kWeapon)) << logText(); }
    Animation& weapon() { return component<Animation>("weapon"); }
};

TEST_F(AnimationTest, PlaysAClipByNameUntilItsLengthHasPassed) {
    EXPECT_FALSE(weapon().isPlaying()) << "not played automatically";
    EXPECT_TRUE(weapon().play("fire"));
    EXPECT_TRUE(weapon().isPlaying());
    EXPECT_TRUE(weapon().isPlaying("fire"));
    EXPECT_FALSE(weapon().isPlaying("reload"));
    // The checks sit on both sides of fire's 1 second: 0.95 s in it still plays, and at 1.05 s it
    // has ended.
    runFor(0.95, 0.05);
    EXPECT_TRUE(weapon().isPlaying("fire"));
    runFor(0.1, 0.05);
    EXPECT_FALSE(weapon().isPlaying());
    EXPECT_FALSE(weapon().isPlaying("fire"));

    // Playing another clip replaces the one playing, from its start.
    weapon().play("reload");
    // Leaves reload halfway through its 2 seconds, so it is replaced rather than finished.
    runFor(1, 0.05);
    weapon().play("fire");
    EXPECT_FALSE(weapon().isPlaying("reload"));
    runFor(1.05, 0.05);
    EXPECT_FALSE(weapon().isPlaying());
}

TEST_F(AnimationTest, AnUnknownClipIsRefusedWithOneErrorLine) {
    // Something has to be playing first, to show that a refused name does not stop it.
    weapon().play("reload");
    EXPECT_FALSE(weapon().play("throw"));
    EXPECT_EQ(logged("animation \"weapon\": no clip \"throw\""), 1u) << logText();
    EXPECT_TRUE(weapon().isPlaying("reload")) << "the clip playing goes on";
    EXPECT_EQ(weapon().clipLength("throw"), 0.0f);
    EXPECT_EQ(weapon().clipLength("reload"), 2.0f);
}

TEST_F(AnimationTest, PlayingFollowsScaledTime) {
    weapon().play("fire");
    Time::setTimeScale(0);
    runFor(10, 0.05);
    EXPECT_TRUE(weapon().isPlaying()) << "held while time stands still";
    Time::setTimeScale(0.5f);
    // At half speed 1.9 s advances the 1-second clip by 0.95 s, and the next 0.2 s bring it to
    // 1.05 s. The 10 s at scale 0 must have added nothing, or the clip would be over already.
    runFor(1.9, 0.05);
    EXPECT_TRUE(weapon().isPlaying());
    runFor(0.2, 0.05);
    EXPECT_FALSE(weapon().isPlaying());
}

TEST_F(AnimationTest, TheDefaultClipPlaysWithoutAName) {
    EXPECT_TRUE(weapon().play());
    EXPECT_TRUE(weapon().isPlaying("ready"));

    // With no default clip left, play without a name has nothing to fall back on: it returns false
    // and logs an error.
    weapon().clip.clear();
    EXPECT_FALSE(weapon().play());
    EXPECT_EQ(logged("no default clip"), 1u) << logText();
}

TEST_F(AnimationTest, ButtonsPlayClipsThroughTheirBindings) {
    EXPECT_TRUE(component<Button>("fireButton").click());
    EXPECT_TRUE(weapon().isPlaying("fire"));
    EXPECT_TRUE(component<Button>("readyButton").click());
    EXPECT_TRUE(weapon().isPlaying("ready")) << "an empty name plays the default clip";
}

// The wheel leaves out playAutomatically, so this also fixes the default: an enabled Animation
// starts its default clip on its own.
TEST_F(AnimationTest, PlaysAutomaticallyWhenEnabledAndStopsWhenDisabled) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "wheel", "components": [
        {"type": "Animation", "clip": "spin", "clips": [{"name": "spin", "length": 4}]}]}]})"));
    auto& wheel = component<Animation>("wheel");
    EXPECT_TRUE(wheel.isPlaying("spin"));
    object("wheel").setActive(false);
    EXPECT_FALSE(wheel.isPlaying());
}

TEST_F(AnimationTest, AMisnamedDefaultClipIsReportedAsTheSceneStarts) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "door", "components": [
        {"type": "Animation", "clip": "opne", "clips": [{"name": "open", "length": 1}]}]}]})"));
    EXPECT_EQ(logged("the default clip \"opne\" is not one of its clips"), 1u) << logText();
    // Counts the lines that name the door, whatever they say, so a second message about the same
    // mistake would fail here even if worded differently.
    EXPECT_EQ(logged("animation \"door\""), 1u) << "one line for the one problem\n" << logText();
}

TEST(Animator, KeepsParametersAndTriggersByName) {
    Animator animator;
    EXPECT_EQ(animator.getInteger("AnimState"), 0) << "a parameter not yet set";
    EXPECT_FALSE(animator.isTriggerSet("Place"));

    animator.setInteger("AnimState", 2);
    animator.setFloat("Speed", 1.5f);
    animator.setBool("Grounded", true);
    animator.setTrigger("Place");
    EXPECT_EQ(animator.getInteger("AnimState"), 2);
    EXPECT_EQ(animator.getFloat("Speed"), 1.5f);
    EXPECT_TRUE(animator.getBool("Grounded"));
    EXPECT_TRUE(animator.isTriggerSet("Place"));
    // Speed was set to 1.5 as a float, yet reading it as an integer gives the unset value 0 and
    // not 1: the same name can stand for a separate parameter of each kind.
    EXPECT_EQ(animator.getInteger("Speed"), 0) << "kinds are kept apart";

    animator.setInteger("AnimState", 1);
    EXPECT_EQ(animator.getInteger("AnimState"), 1);
    // The trigger stays set through repeated reads until it is reset; isTriggerSet does not use it
    // up.
    animator.resetTrigger("Place");
    EXPECT_FALSE(animator.isTriggerSet("Place"));
}

}  // namespace
}  // namespace platform
