/*
 * Records a scripted run of input to a file, reads it back and checks that the replay gives each
 * frame the same snapshot, length, screen size and acts. The fixture's steps are fed through a
 * sampler by a scripted source, while a recorder listens to the sampled states and writes them
 * down. The text it produces is then parsed, and a replay takes the source's place in a second
 * sampler. Other tests damage that text in known ways to see each refusal, or check the encoding
 * of names and the version computed from the asset files.
 */
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputSampler.h"
#include "platform/input/InputState.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

// Whatever the frame's step says, written straight into the snapshot as a source of the game's would.
class ScriptedSource : public InputSource {
  public:
    std::function<void(InputState&)> next;
    void feed(InputState& frame) override {
        // Calling an empty std::function throws, and steps without input leave this one empty.
        if (next) {
            next(frame);
        }
        // Used up after one frame, so a step's input cannot repeat in the next.
        next = nullptr;
    }
};

// One frame of the script. The input may be null for a frame in which nothing happens; it is also
// given the recorder, because acts go straight there and not through the snapshot.
struct Step {
    double seconds;
    int screenWidth;
    int screenHeight;
    std::function<void(InputState&, InputRecorder&)> input;
};

// Comparing with == would take -0.0 and 0.0 for equal and a NaN for different from itself; the
// bits tell exactly whether the file kept the value.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The first way the two snapshots differ, bit for bit; empty when they do not.
std::string difference(const InputState& recorded, const InputState& replayed) {
    // The loop below walks the recorded axes only, so without this check an axis found just in the
    // replay would go unnoticed.
    if (recorded.axes().size() != replayed.axes().size()) {
        return "the number of axes";
    }
    for (const auto& [name, value] : recorded.axes()) {
        const auto found = replayed.axes().find(name);
        if (found == replayed.axes().end() || !sameBits(found->second, value)) {
            return "axis " + name;
        }
    }
    if (recorded.buttons() != replayed.buttons()) {
        return "the buttons";
    }
    if (!sameBits(recorded.pointerPosition().x, replayed.pointerPosition().x) ||
        !sameBits(recorded.pointerPosition().y, replayed.pointerPosition().y)) {
        return "the pointer's position";
    }
    if (!sameBits(recorded.pointerMovement().x, replayed.pointerMovement().x) ||
        !sameBits(recorded.pointerMovement().y, replayed.pointerMovement().y)) {
        return "the pointer's movement";
    }
    if (recorded.touches() != replayed.touches()) {
        return "the fingers";
    }
    return "";
}

class InputRecordingTest : public ::testing::Test {
  protected:
    // Every kind of change a frame can hold, and the frames between in which nothing happens.
    std::vector<Step> steps{
        {1.0 / 60, 1280, 720,
         [](InputState& s, InputRecorder&) {
             s.setAxis("Joystick Move X", 0.5f);
             s.pressButton("Fire");
             s.placePointer({100, 200});
         }},
        {1.0 / 60, 1280, 720, nullptr},
        {1.0 / 60, 1280, 720, nullptr},
        {0.02, 1280, 720,
         [](InputState& s, InputRecorder&) {
             s.pressButton("Jump");
             s.releaseButton("Jump");  // a tap within one frame
             // Held before and held after: comparing the two ends of the frame would show no
             // change, so the recording must keep the order of the presses and releases.
             s.releaseButton("Fire");
             s.pressButton("Fire");  // let go and pressed again while held
             s.setAxis("Joystick Move X", 0);
             // Negative zero equals zero under ==, so a recorder that compared by value could lose
             // its sign.
             s.setAxis("Mouse X", -0.0f);
             // The name holds the characters the file uses as separators, and the value is far too
             // small for a fixed number of decimals.
             s.setAxis("odd name=:,%\t", 1e-30f);
         }},
        {0.02, 1280, 720,
         [](InputState& s, InputRecorder&) {
             s.warpPointer({5, 5});
             s.movePointer({1.5f, -2});
             s.setTouch({0, {10, 10}, TouchPhase::Began});
             // Finger numbers need not be consecutive, and finger 1 joins later, in the frame
             // where this one lifts.
             s.setTouch({3, {20, 20}, TouchPhase::Began});
         }},
        {0.02, 1920, 1080,
         [](InputState& s, InputRecorder& recorder) {
             recorder.act("close-ad", 0);
             s.setTouch({0, {12, 11.25f}, TouchPhase::Moved});
         }},
        {0.5, 1920, 1080,
         [](InputState& s, InputRecorder& recorder) {
             recorder.act("click-banner", 2);
             s.setTouch({3, {20, 20}, TouchPhase::Ended});
             s.setTouch({1, {1, 1}, TouchPhase::Began});
             s.releaseButton("Fire");
         }},
        {0.5, 1920, 1080,
         [](InputState& s, InputRecorder&) {
             // Three changes in one frame that end with the button down; the next frame has three
             // that end with it up.
             s.pressButton("A");
             s.releaseButton("A");
             s.pressButton("A");
         }},
        {0.5, 1920, 1080,
         [](InputState& s, InputRecorder&) {
             s.releaseButton("A");
             s.pressButton("A");
             s.releaseButton("A");
         }},
        {0.5, 1920, 1080, nullptr},
    };

    InputRecording::Header header() const {
        InputRecording::Header header;
        header.assets = "0123456789abcdef";
        header.seed = 42;
        header.clock = "2027-01-01T10:00:00";
        header.screenWidth = 1280;
        header.screenHeight = 720;
        header.run = "bot";
        header.range = "easy:1-3";
        // The second name and value contain a space, an equals sign and a comma, so they survive
        // only if they are encoded in the header.
        header.preferences = {{"Coins", 'f', "12.5"}, {"Name with space", 's', "a=b, c"}};
        return header;
    }

    // Runs the steps through a sampler with a recorder on it; the states each frame read, and the file's
    // text.
    std::string record(std::vector<InputState>& states) {
        InputSampler sampler;
        ScriptedSource& source = sampler.addSource(std::make_unique<ScriptedSource>());
        InputRecorder recorder;
        std::string why;
        EXPECT_TRUE(recorder.open(directory / "run.rec", header(), why)) << why;
        int width = 0;
        int height = 0;
        // Width and height are captured by reference: the listener runs inside sample() and sees
        // whatever the loop has just stored in them.
        sampler.setSampledListener([&](const InputState& state) { recorder.sampled(state, width, height); });
        for (const Step& step : steps) {
            width = step.screenWidth;
            height = step.screenHeight;
            // The frame's length, like the screen size and the scripted input, has to be in place
            // before sample(), which is when the recorder hears of the frame.
            recorder.frameLength(step.seconds);
            if (step.input) {
                // Holding the step by reference is enough, as the function is called and cleared
                // within this same pass of the loop.
                source.next = [&](InputState& frame) { step.input(frame, recorder); };
            }
            sampler.sample();
            states.push_back(sampler.state());
        }
        // The frame count is not filled in here; the parsed ending still has it, so it comes from
        // the recorder's own counting.
        InputRecording::Ending ending;
        ending.closed = true;
        ending.store = "00000000000000aa";
        ending.report = "00000000000000bb";
        EXPECT_TRUE(recorder.finish(ending, why)) << why;
        // Binary mode keeps the bytes as they are in the file, which the check sum depends on.
        std::ifstream in(directory / "run.rec", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Hands the parser a test for known acts, so an unknown act is refused while reading the file
    // and not later during the replay.
    static std::optional<InputRecording> parse(std::string text, InputRecording::Problem& problem,
                                               std::string& why) {
        return InputRecording::parse(
            std::move(text), [](std::string_view act) { return act == "close-ad" || act == "click-banner"; },
            problem, why);
    }

    testing::TemporaryDirectory directory{"input-recording"};
};

TEST_F(InputRecordingTest, AReplayFeedsBackEveryFramesSnapshotBitForBitWithItsLengthActsAndScreen) {
    std::vector<InputState> recorded;
    const std::string text = record(recorded);
    // Only what changed is written, and frames where nothing did share one line.
    EXPECT_NE(text.find("\n= 2\n"), std::string::npos) << text;
    std::size_t axisLines = 0;
    for (std::size_t at = text.find("a:Joystick%20Move%20X="); at != std::string::npos;
         at = text.find("a:Joystick%20Move%20X=", at + 1)) {
        ++axisLines;
    }
    // The axis is set to 0.5 in the first frame and back to 0 in the fourth; the frames between do
    // not repeat it.
    EXPECT_EQ(axisLines, 2u) << "set, then back at rest, and nothing between:\n" << text;

    InputRecording::Problem problem = InputRecording::Problem::None;
    std::string why;
    auto recording = parse(text, problem, why);
    ASSERT_TRUE(recording) << why << "\n" << text;
    // The header and ending are checked now because the recording is moved into the replay below.
    EXPECT_EQ(recording->header(), header());
    EXPECT_EQ(recording->ending().frames, steps.size());
    EXPECT_TRUE(recording->ending().closed);

    std::vector<std::pair<std::size_t, InputRecording::Act>> acts;
    std::vector<std::pair<int, int>> screens;
    // Declared outside the loop because the act callback captures it by reference to note the
    // frame in which each act arrives.
    std::size_t frame = 0;
    InputSampler sampler;
    InputReplay& replay = sampler.addSource(std::make_unique<InputReplay>(
        std::move(*recording),
        [&](const InputRecording::Act& act) {
            acts.emplace_back(frame, act);
            return true;
        },
        [&](int width, int height) { screens.emplace_back(width, height); }));
    for (; frame < steps.size(); ++frame) {
        // Starts the frame and returns its length, so it must come before sample(), which feeds in
        // the input of that frame.
        const auto seconds = replay.beginFrame();
        ASSERT_TRUE(seconds) << "frame " << frame;
        // An exact comparison: 1/60 has no finite decimal form, so the file must carry enough
        // digits to give back the same double.
        EXPECT_EQ(*seconds, steps[frame].seconds) << "frame " << frame;
        sampler.sample();
        EXPECT_EQ(difference(recorded[frame], sampler.state()), "") << "frame " << frame << "\n" << text;
        // The screen size is reported once in every frame, even when it has not changed.
        ASSERT_EQ(screens.size(), frame + 1);
        EXPECT_EQ(screens.back(), std::pair(steps[frame].screenWidth, steps[frame].screenHeight));
    }
    // After the tenth frame there is nothing left, and an empty result tells the caller to stop.
    EXPECT_FALSE(replay.beginFrame());
    EXPECT_EQ(acts, (std::vector<std::pair<std::size_t, InputRecording::Act>>{{5, {"close-ad", 0}},
                                                                              {6, {"click-banner", 2}}}));
    EXPECT_FALSE(replay.firstAstray());
}

TEST_F(InputRecordingTest, AnActThatFindsNothingToActOnMarksTheFrameTheReplayWentAstray) {
    std::vector<InputState> recorded;
    InputRecording::Problem problem = InputRecording::Problem::None;
    std::string why;
    auto recording = parse(record(recorded), problem, why);
    ASSERT_TRUE(recording) << why;
    InputSampler sampler;
    // No act succeeds here, and the screen callback is left null.
    InputReplay& replay = sampler.addSource(std::make_unique<InputReplay>(
        std::move(*recording), [](const InputRecording::Act&) { return false; }, nullptr));
    while (replay.beginFrame()) {
        sampler.sample();
    }
    // Frames are counted from one here: close-ad belongs to the step at index 5, which is frame 6.
    // The replay runs on to its end, and the act that fails in the frame after does not overwrite
    // the first.
    EXPECT_EQ(replay.firstAstray(), 6u);
}

// The text with its check sum made again, so that a change inside it is judged by its lines alone.
std::string resummed(std::string text) {
    // Searches from the end, so the closing line is found even if the same word stands earlier in
    // the text. Everything before it is summed again.
    const std::size_t check = text.rfind("check ");
    text.erase(check);
    return text + InputRecording::checkLine(InputRecording::sum(text));
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    // A piece that is not found fails the test; otherwise a change in the file format would leave
    // the text undamaged and the case would test nothing. Only the first match is replaced.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(InputRecordingTest, ADamagedFileOrOneOfAnotherVersionIsRefusedWholeSayingWhy) {
    std::vector<InputState> recorded;
    const std::string good = record(recorded);
    struct Case {
        const char* what;
        std::string text;
        InputRecording::Problem problem;
        const char* says;
    };
    // Cases wrapped in resummed() have a correct check sum and so reach the check of the lines
    // themselves. The version case is left without one and still expects OtherVersion, so the
    // version must be judged before the sum. Dropping the last 5 characters leaves a final line
    // without its line break, while cutting at "end " leaves whole lines but no ending. In
    // "b:Jump=du" the letters are the tap from the steps, down and then up.
    const Case cases[] = {
        {"a byte changed", replaced(good, "p=100,200", "p=100,201"), InputRecording::Problem::Damaged,
         "check sum"},
        {"cut part-way through a line", good.substr(0, good.size() - 5), InputRecording::Problem::Damaged,
         "part-way"},
        {"cut before its closing lines", good.substr(0, good.find("end ")), InputRecording::Problem::Damaged,
         "closing lines"},
        {"not a recording", "hello\n", InputRecording::Problem::Damaged, "not a recording"},
        {"empty", "", InputRecording::Problem::Damaged, "not a recording"},
        {"another version", replaced(good, "strikeforce-input 1", "strikeforce-input 2"),
         InputRecording::Problem::OtherVersion, "version 2"},
        {"a frame line that cannot be read", resummed(replaced(good, "p=100,200", "p=100")),
         InputRecording::Problem::Damaged, "is no point"},
        {"an act nobody knows", resummed(replaced(good, "u:close-ad", "u:launch-rocket")),
         InputRecording::Problem::Damaged, "no act"},
        {"a button that reads no way", resummed(replaced(good, "b:Jump=du", "b:Jump=x")),
         InputRecording::Problem::Damaged, "no button"},
        {"frames counted wrong", resummed(replaced(good, "end 10 ", "end 11 ")),
         InputRecording::Problem::Damaged, "the end counts 11"},
        {"a header line missing", resummed(replaced(good, "online 1\n", "")),
         InputRecording::Problem::Damaged, "online"},
        {"a preference of the wrong type", resummed(replaced(good, "Coins f 12.5", "Coins i 12.5")),
         InputRecording::Problem::Damaged, "pref KEY"},
    };
    for (const Case& bad : cases) {
        // Both outputs start fresh for each case, so a value left by the one before cannot pass
        // for this one's.
        InputRecording::Problem problem = InputRecording::Problem::None;
        std::string why;
        EXPECT_FALSE(parse(bad.text, problem, why)) << bad.what;
        EXPECT_EQ(problem, bad.problem) << bad.what;
        EXPECT_NE(why.find(bad.says), std::string::npos) << bad.what << ": " << why;
    }
}

TEST(InputRecordingCodingTest, NamesWithSeparatorsSpacesAndOtherBytesComeBackAsTheyWere) {
    for (const std::string name :
         {"Fire", "Joystick Move X", "a=b,c:d%e", "tab\there", "\xC3\xA9t\xC3\xA9", ""}) {
        const std::string encoded = InputRecording::encode(name);
        // These characters divide the parts of a line, so none may appear in an encoded name. They
        // become a percent sign and two hex digits, a space turning into %20, and the percent sign
        // itself must be encoded too or "d%e" could not be read back.
        EXPECT_EQ(encoded.find_first_of(" =,:\t"), std::string::npos) << encoded;
        EXPECT_EQ(InputRecording::decode(encoded), name) << encoded;
    }
    // An escape that is cut short or is not hex yields no value, rather than being passed through
    // as plain text.
    EXPECT_FALSE(InputRecording::decode("%4"));
    EXPECT_FALSE(InputRecording::decode("%zz"));
}

TEST(InputRecordingAssetsTest, TheAssetVersionChangesWithAnyFilesContentsOrName) {
    testing::TemporaryDirectory directory{"asset-version"};
    std::filesystem::create_directories(directory / "data");
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(directory / name, std::ios::binary) << text;
    };
    // One file lies in a subfolder and is the one edited below, so the version has to take in
    // nested files.
    write("data/bot.json", "{}");
    write("scene.json", "[]");
    std::string why;
    const auto first = InputRecording::assetVersion(directory.path(), why);
    ASSERT_TRUE(first) << why;
    EXPECT_EQ(InputRecording::assetVersion(directory.path(), why), first)
        << "the same files, the same version";
    // A single added space changes the contents while the name stays the same.
    write("data/bot.json", "{ }");
    const auto edited = InputRecording::assetVersion(directory.path(), why);
    EXPECT_NE(edited, first);
    std::filesystem::rename(directory / "scene.json", directory / "scene2.json");
    // The renamed file has the same contents, so only its name can make the difference. It is
    // compared with the edited version because the earlier edit is still in place.
    EXPECT_NE(InputRecording::assetVersion(directory.path(), why), edited);
    // A missing directory gives no version and a reason that names it, so it cannot be mistaken
    // for an empty one.
    EXPECT_FALSE(InputRecording::assetVersion(directory / "absent", why));
    EXPECT_NE(why.find("absent"), std::string::npos) << why;
}

}  // namespace
}  // namespace platform
