#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "level/EnemyCounter.h"
#include "missions/ShippedAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Templates.h"
#include "platform/ui/ModelFixture.h"
#include "support/TestPreferenceStore.h"

namespace missions::testing {

// The level's side of a mission object: the counter with its enemies and tasks, the notification panel,
// the NPC registry with two soldiers far off, and the player standing well away from the origin, where
// the game's own template of the mission object is placed.
inline constexpr const char* kMissionScene = R"({"objects": [
    {"id": "counter", "components": [{"type": "EnemyCounter", "TotalEnemies": 2, "TaskTotal": 2}]},
    {"id": "notifications", "components": [{"type": "GamePlayNotificationController",
        "notificationPanel": "notePanel", "_notificationText": "noteText"}]},
    {"id": "notePanel", "active": false},
    {"id": "noteText", "components": [{"type": "Text", "text": "as authored"}]},
    {"id": "registry", "components": [{"type": "NPCRegistry"}]},
    {"id": "enemyA", "transform": {"position": [60, 0, 60]}, "components": [{"type": "EnemySoldier"}]},
    {"id": "enemyB", "transform": {"position": [-60, 0, 60]}, "components": [{"type": "EnemySoldier"}]},
    {"id": "player", "tag": "Player", "layer": 8, "transform": {"position": [20, 0.5, 0]},
     "components": [{"type": "SphereCollider", "radius": 0.4}]},
    {"id": "stranger", "tag": "Untagged", "transform": {"position": [-20, 0.5, 0]},
     "components": [{"type": "SphereCollider", "radius": 0.4}]}
]})";

class MissionObjectFixture : public platform::testing::ModelFixture {
  protected:
    MissionObjectFixture() {
        writeFile("data/audioclips.json", shippedAsset("data/audioclips.json"));
        platform::AudioClip::reset();
        for (const char* name : {"hostage", "secretDocuments", "weaponPicker"}) {
            writeTemplate(name, shippedAsset(std::string("templates/") + name + ".json"));
        }
    }
    ~MissionObjectFixture() override { platform::AudioClip::reset(); }

    // The scene with the template at the origin, in place of whatever was there; one frame, so that every
    // behaviour has had its first.
    platform::GameObject& play(std::string_view templateName, std::string_view scene = kMissionScene) {
        world().unloadScene(1);
        world().unloadScene(world().currentSceneSerial());
        if (!loadScene(scene)) {
            ADD_FAILURE() << logText();
        }
        platform::GameObject* made =
            engine().templates().instantiate(templateName, {0, 0, 0}, platform::Quaternion::identity());
        if (made == nullptr) {
            ADD_FAILURE() << templateName << ":\n" << logText();
            made = &world().create("missing");
        }
        engine().runFrame(1.0 / 60);
        return *made;
    }

    // The body walks into the trigger at the origin (and is seen there at the next physics step), or back
    // out to where it stood.
    void walkIn(std::string_view body = "player") { moveTo(body, {0.5f, 0.5f, 0}); }
    void walkOut(std::string_view body = "player") { moveTo(body, {20, 0.5f, 0}); }
    void moveTo(std::string_view body, platform::Vector3 position) {
        object(body).transform().setPosition(position);
        runFrames(2);
    }

    void killEnemies() {
        EnemyCounter& enemies = counter();
        while (enemies.EnemiesLeft > 0) {
            enemies.EnemyDec();
        }
    }

    EnemyCounter& counter() { return component<EnemyCounter>("counter"); }
    bool panelShown() { return object("notePanel").activeSelf(); }
    std::string panelText() { return readProperty(object("noteText"), "text"); }

    // The clips sounding on the source, in order.
    static std::string sounding(const platform::AudioSource& source) {
        std::vector<platform::AudioSource::Voice> voices;
        source.voices(voices);
        std::string names;
        for (const auto& voice : voices) {
            names += (names.empty() ? "" : ", ") + voice.clip.name();
        }
        return names;
    }

  private:
    platform::testing::TestPreferenceStore prefs_{assets() / "prefs.db"};
};

}  // namespace missions::testing
