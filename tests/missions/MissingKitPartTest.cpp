/*
 * Builds mission objects that each lack something they work through and expects one log line per
 * object that names it and says what is missing. A table drives the single test: it writes a small
 * template or uses a shipped one, plays it in a scene with or without the enemy counter, and walks
 * the player in where the case asks for it. The object must still exist afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/MissionObjectFixture.h"

namespace missions::testing {
namespace {

using namespace platform;

// The mission scene without its enemy counter.
std::string sceneWithoutCounter() {
    std::string scene(kMissionScene);
    const std::string counter =
        R"({"id": "counter", "components": [{"type": "EnemyCounter", "TotalEnemies": 2, "TaskTotal": 2}]},)";
    // The text must match kMissionScene character for character: if find() fails, erase() throws
    // std::out_of_range. The trailing comma goes too, so that the remaining list is still valid
    // JSON.
    scene.erase(scene.find(counter), counter.size());
    return scene;
}

// A mission object that lacks the part it works through: the template (a small one of the test's own, or the
// game's), whether the scene has its counter, whether the player walks into it, and what its line says.
struct MissingPart {
    const char* name;
    // When null, nothing is written, and play() finds the shipped template that the fixture's
    // constructor stored under this name.
    const char* templateText;  // none: the game's own template of that name
    bool counter;
    // Set where the lack is to be met on contact with the player; the other cases must report it
    // from running frames alone.
    bool walkIn;
    // Only a part of the line, matched as a substring, so the rest of the wording is free to
    // change.
    const char* said;
};

class MissingKitPart : public MissionObjectFixture {};

TEST_F(MissingKitPart, EachObjectSaysOnceWhatItLacksAndPlayGoesOn) {
    const MissingPart cases[] = {
        {"agentlessHostage",
         R"({"objects": [{"id": "agentlessHostage", "components": [{"type": "Hostage"}]}]})", true, false,
         "no navigation agent"},
        {"pickuplessWeapon",
         R"({"objects": [{"id": "pickuplessWeapon", "components": [{"type": "WeaponPicker"}]}]})", true,
         false, "no weapon pick-up"},
        {"spherelessBomb",
         R"({"objects": [{"id": "spherelessBomb", "components": [{"type": "remotebomb"}]}]})", true, false,
         "no sphere collider"},
        {"controllerlessRemote", R"({"objects": [{"id": "controllerlessRemote", "components": [
            {"type": "RemoteControle", "_remotControle": "controllerlessRemote"}]}]})",
         true, false, "no animation controller"},
        {"stillRotorHeli", R"({"objects": [
            {"id": "stillRotorHeli", "components": [{"type": "SphereCollider", "radius": 1, "isTrigger": true},
                {"type": "Helicopter", "LargePropelar": "stillRotor"}]},
            {"id": "stillRotor", "name": "StillRotor", "parent": "stillRotorHeli"}]})",
         true, true, "has no RotateAround"},
        {"secretDocuments", nullptr, false, true, "no enemy counter"},
        {"hostage", nullptr, false, true, "no enemy counter"},
        {"weaponPicker", nullptr, false, true, "no enemy counter"},
    };
    const std::string withoutCounter = sceneWithoutCounter();
    for (const MissingPart& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.templateText != nullptr) {
            writeTemplate(c.name, c.templateText);
        }
        // Clears what earlier cases logged but keeps whatever play() logs, since an object may
        // complain as soon as it is made or in its first frame.
        clearLog();
        GameObject& made = c.counter ? play(c.name) : play(c.name, withoutCounter);
        // A plain reference can't tell whether its object was destroyed; this handle can, and is
        // asked at the end of the case.
        const ObjectRef kept(made);
        if (c.walkIn) {
            walkIn();
        }
        // Further frames give a complaint made every frame the chance to repeat and break the
        // count of one.
        runFrames(2);
        std::vector<std::string> naming;
        for (const std::string& line : logLines()) {
            // The quotes keep the id from matching inside a longer one. The id is taken from the
            // made object rather than from the table.
            if (line.find('"' + made.id() + '"') != std::string::npos) {
                naming.push_back(line);
            }
        }
        // Fatal, because the next check reads naming[0], which doesn't exist if nothing was
        // logged.
        ASSERT_EQ(naming.size(), 1u) << "one line naming " << made.id() << ":\n" << logText();
        EXPECT_NE(naming[0].find(c.said), std::string::npos) << naming[0];
        EXPECT_FALSE(kept.empty()) << "the object stays in play";
        walkOut();
    }
}

}  // namespace
}  // namespace missions::testing
