#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/kits/shooter/PlayerWeapons.h"
#include "platform/kits/shooter/WeaponBehavior.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/ModelFixture.h"
#include "support/TestPreferenceStore.h"

namespace platform::testing {

// Stands in for the game's read-out and counters: two int fields and an operation that takes them, a static
// int counter, and a plain damage taker.
struct ShotTally : public Behaviour {
    static inline int count = 0;
    int loaded = -1;
    int reserve = -1;
    int shown = 0;
    float damageTaken = 0;
    int calls = 0;
    void show() { ++shown; }
    void ApplyDamage(float amount) { damageTaken += amount; }
    void called() { ++calls; }
};

// A player with a camera looking down +z from the origin and three weapons below it: a pistol (1), a rifle
// (2) and the remote bomb (3), their figures from the catalogue; the fire buttons, the read-out, and a
// target 10 ahead that counts the damage it takes.
class WeaponsFixture : public ModelFixture {
  protected:
    WeaponsFixture() { ShotTally::count = 0; }

    static std::string yard(std::string_view catalogue, std::string_view extraObjects = "") {
        return std::string(R"({"objects": [
            {"id": "player", "components": [{"type": "PlayerWeapons", "ownedKeyPrefix": "Weapon_",
                "selectedKey": "SlectedWeaponIndex", "automaticKey": "Automatic", "weaponCount": 3,
                "cameraObject": "eye", "weaponsRoot": "eye", "gunFireButton": "gunButton",
                "bombFireButton": "bombButton", "remoteBombWeapon": 3, "ammoReadout": "readout",
                "ammoLoadedField": "loaded", "ammoReserveField": "reserve", "ammoUpdateOperation": "show",
                "shotCounter": "ShotTally.count", "catalogue": )") +
               std::string(catalogue) + R"(}]},
            {"id": "eye", "parent": "player", "components": [{"type": "Camera", "fieldOfView": 60}]},
            {"id": "pistol", "parent": "eye", "components": [{"type": "WeaponBehavior", "weaponNumber": 1,
                "effectSeconds": 0.05}]},
            {"id": "rifle", "parent": "eye", "components": [{"type": "WeaponBehavior", "weaponNumber": 2}]},
            {"id": "bomb", "parent": "eye", "components": [{"type": "WeaponBehavior", "weaponNumber": 3}]},
            {"id": "gunButton"},
            {"id": "bombButton"},
            {"id": "readout", "components": [{"type": "ShotTally"}]},
            {"id": "target", "transform": {"position": [0, 0, 10]},
                "components": [{"type": "BoxCollider", "size": [40, 40, 1]}, {"type": "ShotTally"}]})" +
               std::string(extraObjects) + "]}";
    }

    // Pistol: 5 rounds, 7 in reserve, one shot per press; rifle: automatic at 10 a second.
    static constexpr std::string_view kCatalogue = R"([
        {"weapon": 1, "damage": 10, "fireRate": 100, "automatic": false, "magazine": 5, "reserve": 7,
         "reloadTime": 0.5, "range": 50, "spread": 0},
        {"weapon": 2, "damage": 4, "fireRate": 10, "automatic": true, "magazine": 30, "reserve": 60,
         "reloadTime": 1, "range": 50, "spread": 0, "zoomFieldOfView": 30},
        {"weapon": 3, "damage": 0, "magazine": 1, "reserve": 0}])";

    // Owns the given weapons, draws one, and starts the yard.
    void start(std::initializer_list<int> owned, int drawn, std::string_view catalogue = kCatalogue,
               std::string_view extraObjects = "", int automatic = 0) {
        for (int weapon : owned) {
            Prefs::setInt("Weapon_" + std::to_string(weapon), 1);
        }
        Prefs::setInt("SlectedWeaponIndex", drawn);
        Prefs::setInt("Automatic", automatic);
        ASSERT_TRUE(loadScene(yard(catalogue, extraObjects))) << logText();
        engine().runFrame(1.0 / 60);
    }

    // Removes every object, so that a table's next case starts a yard of its own.
    void clearYard() {
        std::vector<GameObject*> roots;
        for (const auto& made : world().objects()) {
            if (made->transform().parent() == nullptr) {
                roots.push_back(made.get());
            }
        }
        for (GameObject* root : roots) {
            world().destroyImmediate(*root);
        }
    }

    PlayerWeapons& weapons() { return component<PlayerWeapons>("player"); }
    WeaponBehavior& gun(std::string_view id) { return component<WeaponBehavior>(id); }
    float targetDamage() { return component<ShotTally>("target").damageTaken; }

    // A press this frame (down, then up in the next).
    void tap(std::string_view button) {
        engine().consoleInput().tap(button);
        engine().runFrame(1.0 / 60);
        engine().runFrame(1.0 / 60);
    }

  private:
    TestPreferenceStore store_{assets() / "prefs.db"};
};

}  // namespace platform::testing
