/*
 * Sends text lines to a Console and checks the answers together with their effect on the engine,
 * the simulated device and the preference store. The fixture writes an empty scene and a start
 * scene. startInScene only names the scene to begin with: its objects are made at the first
 * command that is not a setting, so settings given earlier are in force when they awake. Tests
 * that need the objects at once load the scene themselves. The rest covers limits, escaping and
 * the wording of refusals.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/console/Console.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/sdk/Application.h"
#include "platform/ui/Text.h"
#include "support/TestPreferenceStore.h"

namespace platform {
namespace {

// Notes what the simulated device was as its object was created, and points at another object.
class StartProbe : public Behaviour {
  public:
    // Both are static so that a test can read them without holding the object. They begin with the
    // same values the fixture gives the device, so Other and NotReachable can appear only if awake
    // ran after the sim lines.
    static inline RuntimePlatform createdOn = RuntimePlatform::Android;
    static inline Reachability reachability = Reachability::ReachableViaLocalAreaNetwork;
    Ref<GameObject> target;

    void awake() override {
        createdOn = Application::platform();
        reachability = Device::internetReachability();
    }
};

// Lets scene files create the type and fill target by an object's id, and lets a console path go
// through it, as in StartProbe.target.rotation.
REGISTER_TYPE(StartProbe) {
    type.field("target", &StartProbe::target);
}

using ::testing::HasSubstr;
using ::testing::StartsWith;

class ConsoleTest : public testing::EngineFixture {
  protected:
    // Base is turned a quarter and turret hangs from it, so world and local rotation differ. The
    // sign's text holds a line break and a control character for the escaping test. Platform and
    // reachability are set again for each test, since the sim lines change them.
    ConsoleTest() {
        writeBuildOrder({"start"});
        writeScene("empty", R"({"objects": []})");
        writeScene("start", R"({"objects": [
            {"id": "probe", "components": [{"type": "StartProbe", "target": "base"}]},
            {"id": "base", "transform": {"rotation": [0, 90, 0]}},
            {"id": "turret", "parent": "base"},
            {"id": "sign", "components": [{"type": "Text", "text": "two\r\nlines\u0007"}]}
        ]})");
        Application::setPlatform(RuntimePlatform::Android);
        Device::setInternetReachability(Reachability::ReachableViaLocalAreaNetwork);
    }

    // A refused command also returns its text, beginning with "error: ". The placeholder stands
    // for lines that have no answer at all, such as comments.
    std::string answer(std::string_view line) {
        const auto answer = console_.execute(line);
        return answer ? answer->text : "<no answer>";
    }

    // Three numbers out of "[x, y, z]".
    static std::array<float, 3> numbers(const std::string& text) {
        // Starts at zeros, so a text that does not parse fails the count and still yields defined
        // numbers.
        std::array<float, 3> out{};
        EXPECT_EQ(std::sscanf(text.c_str(), "[%f, %f, %f]", &out[0], &out[1], &out[2]), 3) << text;
        return out;
    }

    Console console_{engine()};
};

TEST_F(ConsoleTest, LeadingSimSettingsAreInPlaceWhenTheStartScenesObjectsAreCreated) {
    // Sets nothing up yet: the probe is absent until the scene command below.
    console_.startInScene("start");
    EXPECT_EQ(answer("# settings first"), "<no answer>");
    EXPECT_EQ(answer("sim platform other"), "ok");
    EXPECT_EQ(answer("sim online 0"), "ok");
    EXPECT_EQ(find("probe"), nullptr) << "the start scene waits for a command that needs it";
    EXPECT_EQ(answer("scene"), "start 0");
    EXPECT_EQ(StartProbe::createdOn, RuntimePlatform::Other);
    EXPECT_EQ(StartProbe::reachability, Reachability::NotReachable);

    // Once started, the scene is not made again.
    EXPECT_EQ(answer("sim platform iphone"), "ok");
    EXPECT_EQ(answer("scene"), "start 0");
    EXPECT_EQ(StartProbe::createdOn, RuntimePlatform::Other);
}

TEST_F(ConsoleTest, OnlySettingsComeBeforeTheStartScene) {
    // Declared before the store and so destroyed after it: the directory outlives the database
    // opened inside it.
    const testing::TemporaryDirectory data("console");
    testing::TestPreferenceStore store(data / "prefs.db");
    struct Case {
        const char* line;
        bool starts;
    };
    // The line is drawn by what a command does, not by its first word. Setting a value by sim or
    // pref waits, while reading a preference, acting on the running app or naming an unknown
    // command starts the scene.
    const Case cases[] = {
        {"sim online 1", false},
        {"sim consent required", false},
        {"sim ads admob fill 0", false},
        {"pref set Coins int 3", false},
        {"sim app pause", true},
        {"sim banners", true},
        {"sim consent form", true},
        {"sim ad showing", true},
        {"pref get Coins int", true},
        {"get Time.timeScale", true},
        {"frames 1", true},
        {"teleport", true},
    };
    for (const Case& c : cases) {
        // A new console for each case, because one that has started its scene does not start it
        // again.
        Console console(engine());
        console.startInScene("start");
        (void)console.execute(c.line);
        EXPECT_EQ(find("probe") != nullptr, c.starts) << c.line;
        // Clears the probe away, or the next case would find it and count as started.
        ASSERT_TRUE(scenes().loadNow("empty"));
        runFrames(1);
    }
}

TEST_F(ConsoleTest, RotationIsTheWorldEulerAnglesInDegrees) {
    ASSERT_TRUE(scenes().loadNow("start")) << logText();
    // The pitches stay within 90 degrees of level, 350 being -10, so each orientation has one set
    // of angles and can be compared number by number. At a pitch of exactly 90, yaw and roll would
    // run together.
    const std::array<float, 3> angles[] = {{10, 20, 30}, {0, 0, 0}, {350, 200, 90}, {80, 5, 270}};
    for (const auto& degrees : angles) {
        char line[96];
        std::snprintf(line, sizeof line, "set GameObject@turret.rotation [%g, %g, %g]", degrees[0],
                      degrees[1], degrees[2]);
        ASSERT_EQ(answer(line), "ok") << line;
        const auto read = numbers(answer("get GameObject@turret.rotation"));
        const Vector3 held = find("turret")->transform().eulerAngles();
        // Nothing wraps in this comparison: an angle set as 0 has to come back near 0, not near
        // 360.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(read[i], degrees[i], 2e-3f) << line << ", angle " << i;
        }
        EXPECT_NEAR(held.x, degrees[0], 2e-3f) << line;
        EXPECT_NEAR(held.y, degrees[1], 2e-3f) << line;
        EXPECT_NEAR(held.z, degrees[2], 2e-3f) << line;
    }
    // The base already turns the turret by 90 degrees, so a world yaw of 180 leaves 180 - 90 = 90
    // for the local angle.
    ASSERT_EQ(answer("set GameObject@turret.rotation [0, 180, 0]"), "ok");
    EXPECT_NEAR(find("turret")->transform().localEulerAngles().y, 90, 1e-3f)
        << "set in the world: the parent's quarter turn is taken off";
    // The probe's target is the base, whose own yaw in the scene is 90.
    EXPECT_NEAR(numbers(answer("get StartProbe.target.rotation"))[1], 90, 1e-3f) << "through a reference";
    EXPECT_THAT(answer("set GameObject@turret.rotation [1, 2]"), StartsWith("error: expected a vector of 3"));
}

TEST_F(ConsoleTest, FramesAndWaitRefuseWhatIsPastTheirLimitsAndRunNothing) {
    // At most 5 frames, and at most 0.1 s for a frame's length or a wait. Small limits let the
    // cases on the boundary run quickly.
    Console limited(engine(), Console::Limits{5, 0.1});
    struct Case {
        const char* line;
        bool runs;
    };
    // Each limit is tried at its value, which runs, and just above it, which does not. The others
    // are a negative time, values that are not finite, a count written with an exponent and one
    // too large for an integer.
    const Case cases[] = {
        {"frames 5", true},      {"frames 6", false},
        {"frames 1 0.1", true},  {"frames 1 0.2", false},
        {"wait 0.1", true},      {"wait 0.11", false},
        {"wait 1e30", false},    {"wait -1", false},
        {"wait nan", false},     {"wait inf", false},
        {"frames 1 inf", false}, {"frames 1 nan", false},
        {"frames 1e3", false},   {"frames 99999999999999999999", false},
    };
    for (const Case& c : cases) {
        const auto before = Time::frameCount();
        const auto reply = limited.execute(c.line);
        ASSERT_TRUE(reply) << c.line;
        EXPECT_EQ(!reply->failed, c.runs) << c.line << ": " << reply->text;
        // The frame counter shows that a refused line ran no part of what it asked for, not even
        // the frames within the limit.
        EXPECT_EQ(Time::frameCount() > before, c.runs) << c.line;
    }

    // The standing limits, named in the refusal.
    const auto before = Time::frameCount();
    EXPECT_EQ(answer("wait 1e30"), "error: wait: at most 86400 s");
    EXPECT_EQ(answer("wait 86400.5"), "error: wait: at most 86400 s");
    EXPECT_EQ(answer("frames 10000001"), "error: frames: at most 10000000 frames of at most 86400 s each");
    EXPECT_EQ(Time::frameCount(), before);
}

TEST_F(ConsoleTest, EveryAnswerIsOneLine) {
    ASSERT_TRUE(scenes().loadNow("start")) << logText();
    const testing::TemporaryDirectory data("console");
    testing::TestPreferenceStore store(data / "prefs.db");

    // Lines ending in CR LF read as their commands.
    std::istringstream script(
        "get Text@sign.text\r\n"
        "pref set Note string \"tab\\there\\r\\n\\x01end\\\\\"\r\n"
        "pref get Note string\r\n"
        "# a comment\r\n"
        "\r\n"
        "log clear\r\n");
    std::ostringstream out;
    EXPECT_EQ(console_.run(script, out), 0) << out.str();
    // The script has six lines and four answers, since the comment and the blank line print
    // nothing. Line breaks, tabs, control characters and backslashes in a value come out as
    // escapes, so each answer fills one line.
    EXPECT_EQ(out.str(), "two\\r\\nlines\\x07\nok\ntab\\there\\r\\n\\x01end\\\\\nok\n");
    // The store holds the real characters, not the escapes. The literal is split after \x01
    // because the e of "end" is a hexadecimal digit and would be read as part of that escape.
    EXPECT_EQ(store.store().getString("Note", ""),
              "tab\there\r\n\x01"
              "end\\");

    // An object id is no value of ours to escape, but its answer is still one line.
    find("base")->setId("odd\nid\x7f");
    std::istringstream reference("get StartProbe.target\n");
    std::ostringstream referenceOut;
    console_.run(reference, referenceOut);
    EXPECT_EQ(referenceOut.str(), "odd\\nid\\x7f\n");
}

TEST_F(ConsoleTest, PrefRefusesANumberOutOfRangeAsSuchAndABareCommandWithItsUsage) {
    const testing::TemporaryDirectory data("console");
    testing::TestPreferenceStore store(data / "prefs.db");
    struct Case {
        const char* line;
        const char* answer;
    };
    // A well-formed number the type cannot hold is told apart from text that is no such number.
    // 1e-50 is too small for a float and -1e39 too large, and the two refused whole numbers lie
    // one past either end of a 32-bit int. The largest int and 1e-30 still fit.
    const Case cases[] = {
        {"pref set F float 1e-50", "error: expected a number, got \"1e-50\", which is out of range"},
        {"pref set F float -1e39", "error: expected a number, got \"-1e39\", which is out of range"},
        {"pref set I int 2147483648", "error: expected an int, got \"2147483648\", which is out of range"},
        {"pref set I int -2147483649", "error: expected an int, got \"-2147483649\", which is out of range"},
        {"pref set F float ten", "error: expected a number, got \"ten\""},
        {"pref set F float inf", "error: expected a number, got \"inf\""},
        {"pref set I int 1.5", "error: expected an int, got \"1.5\""},
        {"pref set I int 2147483647", "ok"},
        {"pref set F float 1e-30", "ok"},
        {"pref", "error: usage: pref get KEY int|float|string, or pref set KEY int|float|string VALUE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answer(c.line), c.answer) << c.line;
    }
    // Reads the store directly, so the two accepted values are known to have been written and not
    // just answered with ok.
    EXPECT_EQ(store.store().getInt("I", 0), 2147483647);
    EXPECT_FLOAT_EQ(store.store().getFloat("F", 0), 1e-30f);
}

}  // namespace
}  // namespace platform
