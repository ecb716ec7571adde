/*
 * Takes the weapon pick-up through its whole life: locked while enemies live, unlocked by an entry
 * after the last kill, then taken by the player, counted and removed. The WeaponPicker switches
 * its WeaponPickup on, and FPSPlayer::UseObject is the way in which the player takes it. The order
 * of walking out, killing and walking in again matters, because the unlocking happens on entry.
 */
#include <gtest/gtest.h>

#include "missions/MissionObjectFixture.h"
#include "missions/WeaponPicker.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/kits/shooter/WeaponPickup.h"

namespace missions::testing {
namespace {

using namespace platform;

class WeaponPickerTest : public MissionObjectFixture {
  protected:
    // The player steps in 1.5 units short of the gun and faces it.
    FPSPlayer& playerBeforeTheGun() {
        moveTo("player", {0, 0.5f, -1.5f});
        return object("player").addComponent<FPSPlayer>();
    }
};

TEST_F(WeaponPickerTest, LockedWhileEnemiesLiveThenUsableThenCountedWhenTaken) {
    GameObject& weapon = play("weaponPicker");
    // Tells later whether the object still exists; the plain reference may not be used once the
    // weapon has been removed.
    const ObjectRef kept(weapon);
    auto& pickup = *weapon.getComponent<WeaponPickup>();
    EXPECT_EQ(weapon.getComponent<WeaponPicker>()->_WeaponPickup.get(), &pickup);
    EXPECT_FALSE(pickup.enabled());

    FPSPlayer& player = playerBeforeTheGun();
    EXPECT_FALSE(player.UseObject()) << "not for using yet";
    pickup.PickUpItem();
    EXPECT_FALSE(pickup.taken) << "a disabled pick-up cannot be taken";

    walkOut();
    killEnemies();
    moveTo("player", {0, 0.5f, -1.5f});
    EXPECT_TRUE(weapon.compareTag("Usable"));
    EXPECT_TRUE(pickup.enabled());
    // Unlocking alone leaves both tasks open; taking the weapon below brings the count from 2 to
    // 1.
    EXPECT_EQ(counter().TaskLeft, 2) << "nothing is counted until the weapon is taken";

    // Every entry unlocks it again.
    pickup.setEnabled(false);
    walkOut();
    walkIn();
    EXPECT_TRUE(pickup.enabled());

    moveTo("player", {0, 0.5f, -1.5f});
    EXPECT_TRUE(player.UseObject());
    EXPECT_TRUE(pickup.taken);
    EXPECT_EQ(counter().TaskLeft, 1);
    EXPECT_TRUE(panelShown()) << "the counter shows the remaining task";
    // The removal takes effect only with the next frame, so pickup could still be read just above.
    runFrames(1);
    EXPECT_TRUE(kept.empty()) << "removed on use";
    // The sound plays from an object of its own and so outlives the weapon.
    const GameObject* sound = world().findByName("WeaponPicker sound");
    ASSERT_NE(sound, nullptr);
    const auto* source = sound->getComponent<AudioSource>();
    EXPECT_EQ(sounding(*source), "PickUp");
    EXPECT_FLOAT_EQ(source->volume(), 0.75f);
}

}  // namespace
}  // namespace missions::testing
