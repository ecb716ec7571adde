/*
 * Checks the key map from two sides: the shipped keymap.json, loaded from the asset directory, and
 * small faulty maps given inline. The fixture loads the shipped map afresh for each test and
 * demands a silent log, so a test body runs only on a map that was read without complaint. Keys
 * are looked up by SDL scancode, and an unbound key or mouse button comes back as a null pointer.
 * Faulty input is judged by the lines in the shared log capture, which is cleared before each load
 * or parse whose lines are counted.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/window/KeyMap.h"

namespace platform {
namespace {

// Takes SDL's own key names, such as "Left Shift". A name SDL does not know gives
// SDL_SCANCODE_UNKNOWN (0) rather than an error here.
int code(const char* name) {
    return static_cast<int>(SDL_GetScancodeFromName(name));
}

// Joins the button names of all bindings in map order. Null gives an empty list, so an unbound key
// shows up as a failed comparison instead of a crash.
std::vector<std::string> buttonsOf(const std::vector<InputBinding>* bindings) {
    std::vector<std::string> names;
    if (bindings != nullptr) {
        for (const InputBinding& binding : *bindings) {
            names.insert(names.end(), binding.buttons.begin(), binding.buttons.end());
        }
    }
    return names;
}

// The game's controls as the shipped map gives them.
class ShippedKeyMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::capture().clear();
        map = KeyMap::load(STRIKEFORCE_ASSET_DIR "/data/keymap.json");
        ASSERT_EQ(Log::capture().size(), 0u) << Log::capture().last();
    }
    KeyMap map;
};

TEST_F(ShippedKeyMapTest, MovementKeysMoveTheJoystick) {
    struct Case {
        const char* key;
        const char* axis;
        float value;
    };
    for (const Case& c : {Case{"W", "Joystick Move Y", 1}, Case{"S", "Joystick Move Y", -1},
                          Case{"A", "Joystick Move X", -1}, Case{"D", "Joystick Move X", 1},
                          Case{"Up", "Joystick Move Y", 1}, Case{"Down", "Joystick Move Y", -1},
                          Case{"Left", "Joystick Move X", -1}, Case{"Right", "Joystick Move X", 1}}) {
        const auto* bindings = map.key(code(c.key));
        ASSERT_NE(bindings, nullptr) << c.key;
        // Exactly one binding is allowed, so a second entry for the same key fails even if the
        // first one is right.
        ASSERT_EQ(bindings->size(), 1u) << c.key;
        EXPECT_EQ(bindings->front().axis, c.axis) << c.key;
        EXPECT_EQ(bindings->front().value, c.value) << c.key;
    }
}

TEST_F(ShippedKeyMapTest, ActionKeysHoldTheTouchControlsButtons) {
    struct Case {
        const char* key;
        std::vector<std::string> buttons;
    };
    // The lists are compared in order: G must give "Throw Grenade" before "ThrowGrenade".
    for (const Case& c : {Case{"R", {"Reload"}}, Case{"G", {"Throw Grenade", "ThrowGrenade"}},
                          Case{"F", {"Melee"}}, Case{"E", {"Use"}}, Case{"Left Shift", {"Sprint"}},
                          Case{"Q", {"Select Next Weapon"}}, Case{"Escape", {"Cancel"}}}) {
        EXPECT_EQ(buttonsOf(map.key(code(c.key))), c.buttons) << c.key;
    }
}

TEST_F(ShippedKeyMapTest, TheMouseClicksFreeAndFiresAndZoomsCaptured) {
    EXPECT_EQ(buttonsOf(map.mouse(KeyMap::MouseButton::Left, false)), std::vector<std::string>{"Pointer"});
    EXPECT_EQ(buttonsOf(map.mouse(KeyMap::MouseButton::Left, true)), std::vector<std::string>{"Fire"});
    EXPECT_EQ(buttonsOf(map.mouse(KeyMap::MouseButton::Right, true)), std::vector<std::string>{"Zoom"});
    // Null, not an empty list: the right button has no binding at all while the pointer is free.
    EXPECT_EQ(map.mouse(KeyMap::MouseButton::Right, false), nullptr);
    EXPECT_EQ(map.wheelUp(), std::vector<std::string>{"Select Next Weapon"});
    EXPECT_EQ(map.wheelDown(), std::vector<std::string>{"Select Previous Weapon"});
    EXPECT_EQ(map.captureKey(), code("Tab"));
    // Escape has two roles in the shipped map: it releases the pointer here and also holds
    // "Cancel".
    EXPECT_EQ(map.releaseKey(), code("Escape"));
    EXPECT_EQ(map.statsKey(), code("F3"));
}

// The comparison works both ways: a matching scene button absent from the map fails, and so does a
// listed id that no scene button bears out. Both sides are sets, so the order of the list is not
// checked here.
TEST_F(ShippedKeyMapTest, EscapeClicksEveryBackCloseAndPauseButtonOfTheScenes) {
    ASSERT_EQ(map.clicks().size(), 1u);
    EXPECT_EQ(map.clicks()[0].button, "Cancel");
    std::set<std::string> listed(map.clicks()[0].objects.begin(), map.clicks()[0].objects.end());
    // Every button of the shipped scenes that goes back, closes or pauses, and nothing else.
    std::set<std::string> found;
    for (const char* scene : {"menu", "gameplay"}) {
        std::ifstream file(std::string(STRIKEFORCE_ASSET_DIR) + "/scenes/" + scene + ".json");
        const auto root = nlohmann::json::parse(file);
        for (const auto& object : root["objects"]) {
            const std::string id = object["id"];
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                // value() supplies a default, so an object without components or a component
                // without a type is passed over.
                if (component.value("type", "") != "Button") {
                    continue;
                }
                // The whole listener list is searched as text, so a word counts wherever it stands
                // in it. Case matters, also for ids: "backButton" matches by its id, "panelBack"
                // does not.
                const std::string calls = component.value("onClick", nlohmann::json::array()).dump();
                if (calls.find("Back") != std::string::npos || calls.find("Close") != std::string::npos ||
                    calls.find("Pause") != std::string::npos || calls.find("Resume") != std::string::npos ||
                    id.find("Close") != std::string::npos || id.find("back") != std::string::npos) {
                    found.insert(id);
                }
            }
        }
    }
    found.erase("notificationCloseButton");  // the play screen's notification, not a screen to leave
    EXPECT_EQ(listed, found);
}

TEST(KeyMapTest, ABadEntryIsSkippedWithOneLineAndTheRestKept) {
    Log::capture().clear();
    const KeyMap map = KeyMap::parse(R"({"keys": [
        {"key": "Nonsense Key", "button": "Fire"},
        {"key": "R", "axis": "Joystick Move X"},
        {"key": "E", "button": "Use"}],
      "mouse": [{"mouse": "Thumb", "button": "Fire"}],
      "lookScale": -2})",
                                     "test map");
    EXPECT_EQ(Log::capture().count("keys[0] skipped: no known \"key\""), 1u);
    EXPECT_EQ(Log::capture().count("keys[1] skipped: \"axis\" needs a name and a number \"value\""), 1u);
    EXPECT_EQ(Log::capture().count("mouse[0] skipped"), 1u);
    EXPECT_EQ(Log::capture().count("\"lookScale\" is not a positive number"), 1u);
    // Four faults, four lines in total: no entry is reported twice, and the good "E" entry adds
    // none.
    EXPECT_EQ(Log::capture().size(), 4u);
    // R is a known key, but its entry lacks "value", so the whole entry is dropped and the key
    // stays unbound.
    EXPECT_EQ(map.key(code("R")), nullptr);
    EXPECT_EQ(buttonsOf(map.key(code("E"))), std::vector<std::string>{"Use"});
    // The refused -2 leaves the scale at 1.
    EXPECT_EQ(map.lookScale(), 1);
}

TEST(KeyMapTest, AFileThatIsNotAMapGivesOneLineAndNoBindings) {
    // Cut-off JSON, valid JSON of the wrong kind and empty text must all end in the same message.
    for (const char* text : {"{\"keys\": [", "[1, 2]", ""}) {
        // Cleared in each round, or the second text would already count two lines.
        Log::capture().clear();
        const KeyMap map = KeyMap::parse(text, "broken.json");
        EXPECT_EQ(Log::capture().size(), 1u) << text;
        EXPECT_EQ(Log::capture().count("broken.json is not a JSON object"), 1u) << text;
        EXPECT_TRUE(map.empty()) << text;
    }
    Log::capture().clear();
    EXPECT_TRUE(KeyMap::load("/nonexistent/keymap.json").empty());
    EXPECT_EQ(Log::capture().count("cannot read /nonexistent/keymap.json"), 1u);
}

}  // namespace
}  // namespace platform
