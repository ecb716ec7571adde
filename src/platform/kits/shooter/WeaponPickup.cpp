/*
 * Hands a weapon to the player once. PickUpItem() marks the pick-up taken, grants the weapon
 * through PlayerWeapons, hides the button, tells listeners, starts the sound and only then asks
 * for its own removal, since the earlier steps still use its name and position.
 */
#include "platform/kits/shooter/WeaponPickup.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/PlayerWeapons.h"

namespace platform {

REGISTER_TYPE(WeaponPickup) {
    type.field("weaponNumber", &WeaponPickup::weaponNumber)
        .field("playerWeapons", &WeaponPickup::playerWeapons)
        .field("pickupButton", &WeaponPickup::pickupButton)
        .field("pickupSound", &WeaponPickup::pickupSound)
        .field("pickupVolume", &WeaponPickup::pickupVolume)
        .field("removeOnUse", &WeaponPickup::removeOnUse)
        .field("onPickedUp", &WeaponPickup::onPickedUp)
        .field("taken", &WeaponPickup::taken)
        .operation("onUse", &WeaponPickup::onUse)
        .operation("PickUpItem", &WeaponPickup::PickUpItem);
}

void WeaponPickup::PickUpItem() {
    if (taken || !isActiveAndEnabled()) {
        return;
    }
    // Set before any outside call, so a listener that uses the pick-up again, or a second use when
    // it is not removed, grants nothing more.
    taken = true;
    World& world = Engine::current().world();
    PlayerWeapons* weapons = playerWeapons ? playerWeapons.get() : world.findObjectOfType<PlayerWeapons>();
    // With no PlayerWeapons found, the remaining steps still run.
    if (weapons != nullptr) {
        weapons->grantWeapon(weaponNumber);  // a number outside the catalogue is reported there
    }
    if (GameObject* button = pickupButton.get()) {
        button->setActive(false);
    }
    onPickedUp.invoke();
    if (!pickupSound.empty()) {
        // The pick-up may be gone before its sound ends, so the sound plays from an object of its own.
        GameObject& sound = world.create(gameObject().name() + " sound");
        sound.transform().setPosition(transform().position());
        auto& source = sound.addComponent<AudioSource>();
        source.clip = pickupSound;
        source.setVolume(pickupVolume);
        source.play();
        // Removal is delayed by the clip's length plus a tenth of a second, so the end is not cut
        // off.
        world.destroy(sound, pickupSound.length() + 0.1f);
    }
    if (removeOnUse) {
        world.destroy(gameObject());
    }
}

}  // namespace platform
