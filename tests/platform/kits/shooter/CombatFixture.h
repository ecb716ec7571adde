#pragma once

#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/ModelFixture.h"
#include "support/TestPreferenceStore.h"

namespace platform::testing {

// Counts the calls a scene event makes to it: what a death or an explosion reported.
class EventProbe : public Behaviour {
  public:
    int calls = 0;
    void count() { ++calls; }
};

// A yard to fight in: 20 by 20 units of ground (top at y = 0), a navigation mesh cut from everything but the
// enemy bodies (layer 13), the player (layer 8) and layer 9, the player, and a soldier template like the
// game's, whose death and explosions report to an event probe.
class CombatFixture : public ModelFixture {
  protected:
    static constexpr int kPlayerLayer = 8;

    CombatFixture() {
        writeTemplate("soldier", R"({"objects": [
            {"id": "soldier", "layer": 13, "components": [
                {"type": "CharacterDamage", "removeBodyDelay": 3, "fallTime": 0.5, "onDeath": [{"call": "EventProbe.count"}]},
                {"type": "NavMeshAgent", "speed": 3.5, "angularSpeed": 360, "acceleration": 12, "stoppingDistance": 0.3, "radius": 0.4},
                {"type": "EnemyAttack", "damage": 10, "difficultyKey": "Difficulty", "bandDamage": [1.5, 6]},
                {"type": "EnemySoldier", "viewAngle": 120, "sightRange": 30, "coverRange": 5, "reactionTime": 0.3,
                 "burstLength": 3, "shotInterval": 0.1, "burstPause": 0.5, "accuracyNear": 1, "accuracyFar": 1,
                 "shotNoiseRadius": 0, "muzzle": "gun", "muzzleFlash": "flash", "tracer": "tracer"}]},
            {"id": "body", "parent": "soldier", "layer": 13, "transform": {"position": [0, 0.75, 0]}, "components": [
                {"type": "CapsuleCollider", "radius": 0.35, "height": 1.5},
                {"type": "LocationDamage", "character": "soldier"}]},
            {"id": "head", "parent": "soldier", "layer": 13, "transform": {"position": [0, 1.68, 0]}, "components": [
                {"type": "SphereCollider", "radius": 0.18},
                {"type": "LocationDamage", "damageMultiplier": 3, "headShot": true}]},
            {"id": "gun", "parent": "soldier", "transform": {"position": [0.25, 1.3, 0.5]}}
        ]})");
        writeTemplate(
            "flash",
            R"({"objects": [{"id": "flash", "components": [{"type": "MeshRenderer", "emissive": true}]}]})");
        writeTemplate("tracer",
                      R"({"objects": [{"id": "tracer", "components": [{"type": "LineRenderer"}]}]})");
    }

    // The yard with the player at `player` and the objects given (a JSON list's entries, each with a comma
    // before it), run for one frame so that the mesh is built.
    void loadYard(Vector3 player, std::string_view objects = "", bool withMesh = true) {
        std::string json = R"({"objects": [
            {"id": "probe", "components": [{"type": "EventProbe"}]},
            {"id": "ground", "transform": {"position": [0, -0.5, 0]}, "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
            {"id": "player", "tag": "Player", "layer": 8, "transform": {"position": [)" +
                           std::to_string(player.x) + ", " + std::to_string(player.y) + ", " +
                           std::to_string(player.z) + R"(]}, "components": [
                {"type": "CapsuleCollider", "radius": 0.4, "height": 2}, {"type": "FPSPlayer"}]})";
        if (withMesh) {
            json +=
                R"(, {"id": "navigation", "components": [{"type": "NavMeshSurface", "layerMask": -8961}]})";
        }
        json += std::string(objects) + "]}";
        ASSERT_TRUE(loadScene(json)) << logText();
        engine().runFrame(1.0 / 60);
    }

    // A soldier from the template, facing along the yaw (degrees; 90 faces +x).
    EnemySoldier& spawnSoldier(Vector3 at, float yaw) {
        GameObject* made = engine().templates().instantiate("soldier", at, Quaternion::euler({0, yaw, 0}));
        if (made == nullptr) {
            ADD_FAILURE() << logText();
            return world().create("missing").addComponent<EnemySoldier>();
        }
        return *made->getComponent<EnemySoldier>();
    }

    FPSPlayer& player() { return component<FPSPlayer>("player"); }
    int probeCalls() { return component<EventProbe>("probe").calls; }

  private:
    TestPreferenceStore prefs_{assets() / "prefs.db"};
};

}  // namespace platform::testing
