/*
 * Takes a gun lying in the yard and checks what follows: the weapon is granted and drawn, its
 * button hides, an event is raised, a sound plays and the object goes or stays by its flag. The
 * pickup is added to the scene as JSON, and use() calls its registered operation by name. Removal
 * happens in a later frame, so the tests advance frames before looking for the object.
 */
#include <gtest/gtest.h>

#include <any>
#include <span>

#include "WeaponsFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/shooter/WeaponPickup.h"

namespace platform::testing {
namespace {

class Pickup : public WeaponsFixture {
  protected:
    Pickup() { writeFile("data/audioclips.json", R"({"clips": {"GunPickUp": 0.4}})"); }

    static std::string pickup(bool removeOnUse) {
        return std::string(R"(,
            {"id": "pickupButton"},
            {"id": "gunOnTheFloor", "tag": "Usable", "transform": {"position": [4, 0, 2]}, "components": [
                {"type": "WeaponPickup", "weaponNumber": 2, "pickupButton": "pickupButton",
                 "pickupSound": "GunPickUp", "removeOnUse": )") +
               (removeOnUse ? "true" : "false") + R"(,
                 "onPickedUp": [{"target": "readout", "call": "ShotTally.called"}]}]})";
    }

    // As the player's use action reaches a usable object: its "onUse" operation, by name.
    void use() {
        WeaponPickup& taken = component<WeaponPickup>("gunOnTheFloor");
        // The lookup goes through the type registry, so an operation that is not registered under
        // this name stops here. It takes no arguments, hence the empty span.
        const OperationInfo* onUse = taken.type()->operation("onUse");
        ASSERT_NE(onUse, nullptr);
        onUse->invoke(&taken, std::span<std::any>{});
    }
};

TEST_F(Pickup, TakingItGrantsTheWeaponAndRunsTheRemovalSteps) {
    start({1}, 1, kCatalogue, pickup(true));
    use();
    EXPECT_TRUE(weapons().carries(2));
    EXPECT_EQ(weapons().currentWeapon, 2);
    EXPECT_FALSE(object("pickupButton").activeSelf());
    EXPECT_EQ(component<ShotTally>("readout").calls, 1) << "the task is counted";
    AudioSource* sound = nullptr;
    for (AudioSource* source : world().findObjectsOfType<AudioSource>()) {
        sound = source;
    }
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->clip.name(), "GunPickUp");
    EXPECT_FLOAT_EQ(sound->volume(), 0.75f);
    EXPECT_EQ(sound->transform().position(), (Vector3{4, 0, 2})) << "where the gun lay";

    // No frame has run since the first use, so the object is still there. The count staying at 1
    // therefore comes from the pickup refusing a second use.
    use();
    EXPECT_EQ(component<ShotTally>("readout").calls, 1) << "taken once";
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(find("gunOnTheFloor"), nullptr) << "removed on use";
    runFor(0.6);
    EXPECT_EQ(world().findObjectOfType<AudioSource>(), nullptr) << "the sound's object goes after the sound";
}

TEST_F(Pickup, OneKeptAfterUseStaysAndADisabledOneCannotBeTaken) {
    start({1}, 1, kCatalogue, pickup(false));
    use();
    engine().runFrame(1.0 / 60);
    EXPECT_NE(find("gunOnTheFloor"), nullptr);
    EXPECT_TRUE(weapons().carries(2));

    clearYard();
    // Ownership is read from the preferences when a yard starts, so a weapon 2 left there by the
    // first half would spoil the check below.
    Prefs::deleteAll();
    start({1}, 1, kCatalogue, pickup(true));
    component<WeaponPickup>("gunOnTheFloor").setEnabled(false);  // locked until the mission allows it
    // The call reaches the disabled component directly, so the refusal has to come from the pickup
    // itself.
    use();
    EXPECT_FALSE(weapons().carries(2));
    EXPECT_TRUE(object("pickupButton").activeSelf());
    EXPECT_EQ(component<ShotTally>("readout").calls, 0);
}

}  // namespace
}  // namespace platform::testing
