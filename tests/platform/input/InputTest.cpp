/*
 * Checks that console input reaches Input one whole frame at a time. The parameterised test gives
 * groups of "input" lines to a Console, runs a frame after each group, and compares what a Reader
 * recorded in update and late update with the expected texts. The other tests change the
 * ConsoleInputSource directly, once from inside a running update, to show that the change waits
 * for the next frame and that unknown names read at rest.
 */
#include <fmt/format.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/console/Console.h"
#include "platform/core/EngineFixture.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

// How the frame reads "Fire" and "Throttle": "held+down", "up", "-" for nothing, then the axis if not 0.
std::string reading() {
    std::vector<std::string> flags;
    if (Input::getButton("Fire")) {
        flags.emplace_back("held");
    }
    if (Input::getButtonDown("Fire")) {
        flags.emplace_back("down");
    }
    if (Input::getButtonUp("Fire")) {
        flags.emplace_back("up");
    }
    // Held and down with the axis at 0.5 gives "held+down 0.5"; the axis alone gives "- 0.5". An
    // axis set back to 0 adds nothing, so it reads like one never set.
    std::string text = flags.empty() ? "-" : fmt::format("{}", fmt::join(flags, "+"));
    if (const float throttle = Input::getAxis("Throttle"); throttle != 0) {
        text += fmt::format(" {}", throttle);
    }
    return text;
}

// Notes the frame's reading in its update and again in its late update.
class Reader : public Behaviour {
  public:
    std::vector<std::string> seen;
    std::vector<std::string> late;

    void update() override { seen.push_back(reading()); }
    void lateUpdate() override { late.push_back(reading()); }
};

// Changes the console's input in the middle of the frame it runs in.
class Changer : public Behaviour {
  public:
    int frame = 0;
    static constexpr int changeAt = 2;
    std::vector<std::string> seenAfterChange;
    void update() override {
        // The counter goes up before the comparison, so frames count from 1 and the change falls
        // in the second update only.
        if (++frame == changeAt) {
            ConsoleInputSource& source = Engine::current().consoleInput();
            source.press("Fire");
            source.setAxis("Throttle", 1);
            // Read in the same update as the change, so this text would show a change that leaked
            // into the running frame.
            seenAfterChange.push_back(reading());
        }
    }
};

struct FrameCase {
    const char* name;
    std::vector<std::vector<std::string>> beforeEachFrame;  // console lines told before each frame
    // Needs one entry for each group in beforeEachFrame, as one frame runs per group.
    std::vector<std::string> readings;                      // what that frame reads
};

// GoogleTest finds this through the namespace of FrameCase and prints the name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const FrameCase& frameCase, std::ostream* out) {
    *out << frameCase.name;
}

class InputTest : public testing::EngineFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(InputTest, EachFrameReadsWhatWasToldBeforeIt) {
    // The Reader has to exist before the first frame: it adds one entry per frame, and the whole
    // list is compared with the readings.
    Reader& reader = world().create("reader").addComponent<Reader>();
    Console console(engine());
    for (const auto& lines : GetParam().beforeEachFrame) {
        for (const std::string& line : lines) {
            const auto answer = console.execute(line);
            // A refused line ends the test here, naming the line, instead of showing up later as a
            // reading that is hard to explain.
            ASSERT_TRUE(answer && answer->text == "ok")
                << line << ": " << (answer ? answer->text : "no answer");
        }
        // Runs for an empty group too, so {} stands for a frame before which nothing was told.
        runFrames(1);
    }
    EXPECT_EQ(reader.seen, GetParam().readings);
    EXPECT_EQ(reader.late, GetParam().readings) << "the late calls read the same frame";
}

// A press and release before the same frame read "down+up" without "held", since the button is up
// when the frame begins. A tap is held for one frame and goes up in the next, unless a later
// "down" turns it into a hold. The names become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, InputTest,
    ::testing::Values(
        FrameCase{"PressAndReleaseInOneFrame",
                  {{}, {"input button Fire down", "input button Fire up"}, {}},
                  {"-", "down+up", "-"}},
        FrameCase{
            "TapIsDownInOneFrameUpInTheNext", {{"input button Fire tap"}, {}, {}}, {"held+down", "up", "-"}},
        FrameCase{"HeldUntilReleased",
                  {{"input button Fire down"}, {}, {"input button Fire up"}, {}},
                  {"held+down", "held", "up", "-"}},
        FrameCase{"PressingAHeldButtonAgainIsNoNewDown",
                  {{"input button Fire down"}, {"input button Fire down"}},
                  {"held+down", "held"}},
        FrameCase{"AHoldToldAfterATapKeepsItDown",
                  {{"input button Fire tap", "input button Fire down"}, {}, {}},
                  {"held+down", "held", "held"}},
        FrameCase{"AnAxisHoldsUntilChanged",
                  {{"input axis Throttle 0.5"}, {}, {"input axis Throttle -1"}, {"input axis Throttle 0"}},
                  {"- 0.5", "- 0.5", "- -1", "-"}},
        FrameCase{"ClearReleasesEverything",
                  {{"input button Fire down", "input axis Throttle 0.5"}, {}, {"input clear"}, {}},
                  {"held+down 0.5", "held 0.5", "up", "-"}}),
    [](const auto& info) { return std::string(info.param.name); });

class InputFrameTest : public testing::EngineFixture {};

TEST_F(InputFrameTest, AChangeInTheMiddleOfAFrameWaitsForTheNext) {
    Changer& changer = world().create("changer").addComponent<Changer>();
    Reader& reader = world().create("reader").addComponent<Reader>();
    // The change falls in frame 2, where the Reader still reads "-" in both its update and its
    // late update. Frame 3 is the first to read "held+down 1".
    runFrames(3);
    EXPECT_EQ(changer.seenAfterChange, std::vector<std::string>{"-"}) << "not even the one who changed it";
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"-", "-", "held+down 1"}));
    EXPECT_EQ(reader.late, (std::vector<std::string>{"-", "-", "held+down 1"}));
}

TEST_F(InputFrameTest, AnyNameMayBeAskedForAndReadsAtRest) {
    engine().consoleInput().setAxis("Throttle", 1);
    runFrames(1);
    EXPECT_EQ(Input::getAxis("Horizontal wheel"), 0);
    EXPECT_FALSE(Input::getButton("Jump") || Input::getButtonDown("Jump") || Input::getButtonUp("Jump"));
    EXPECT_EQ(Input::getAxis("Throttle"), 1);
    // A behaviour may ask for a name in every frame, so a log line for each unknown name would
    // flood the log.
    EXPECT_TRUE(logLines().empty()) << logText();
}

}  // namespace
}  // namespace platform
