/*
 * Covers the console's input command, which presses buttons and moves axes by name, lists what is
 * held and clears it. Each answer is compared with the Input class, which sees a change as an edge
 * only once a frame has run. The error suite repeats one test over many malformed lines, each of
 * which must leave the input as it was.
 */
#include <string>

#include "platform/console/Console.h"
#include "platform/core/EngineFixture.h"
#include "platform/input/Input.h"

namespace platform::testing {
namespace {

class InputCommandTest : public EngineFixture {
  protected:
    std::string answer(std::string_view line) {
        const auto reply = console_.execute(line);
        return reply ? reply->text : "<no answer>";
    }

    Console console_{engine()};
};

TEST_F(InputCommandTest, TellsTheHeldButtonsThenTheAxesEachSorted) {
    EXPECT_EQ(answer("input"), "none");
    // Entered out of order on purpose, since the listing sorts buttons and axes by name. Idle
    // stays out of it because its value is 0, and Jump because it is released again before a frame
    // runs.
    for (const char* line : {"input button Sprint down", "input button Fire tap", "input axis Throttle -2",
                             "input axis \"Mouse X\" 0.5", "input axis Idle 0", "input button Jump down",
                             "input button Jump up"}) {
        EXPECT_EQ(answer(line), "ok") << line;
    }
    EXPECT_EQ(answer("input"), "Fire Sprint \"Mouse X\"=0.5 Throttle=-2");
    runFrames(1);
    // A tap is listed as held until a frame runs. In that frame the listing has already dropped
    // it, while getButtonDown reports the press.
    EXPECT_EQ(answer("input"), "Sprint \"Mouse X\"=0.5 Throttle=-2") << "the tap lifts in the next frame";
    EXPECT_TRUE(Input::getButtonDown("Fire"));
    EXPECT_FALSE(Input::getButton("Jump"));
    EXPECT_EQ(answer("input clear"), "ok");
    EXPECT_EQ(answer("input"), "none");
    // The release made by clear reaches getButtonUp only in the next frame.
    runFrames(1);
    EXPECT_TRUE(Input::getButtonUp("Sprint"));
    EXPECT_EQ(Input::getAxis("Throttle"), 0);
}

TEST_F(InputCommandTest, ANameThatWouldNotStayOneWordIsQuotedAsItIsReadBack) {
    // The name holds spaces, quotes and an equals sign, which the listing puts between an axis and
    // its value. Quoting and escaping keep it one word.
    EXPECT_EQ(answer(R"(input button "a \"b\" = c" down)"), "ok");
    EXPECT_EQ(answer("input"), R"("a \"b\" = c")");
}

class InputCommandErrorTest : public InputCommandTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InputCommandErrorTest, ABadLineIsOneErrorAndChangesNothing) {
    ASSERT_EQ(answer("input button Fire down"), "ok");
    ASSERT_EQ(answer("input axis Throttle 0.25"), "ok");
    // Moves past the frame of the press, so Fire is simply held when the bad line arrives.
    runFrames(1);
    const std::string before = answer("input");
    clearLog();

    const auto reply = console_.execute(GetParam());
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->failed);
    EXPECT_EQ(reply->text.rfind("error: ", 0), 0u) << reply->text;
    EXPECT_EQ(reply->text.find('\n'), std::string::npos);
    EXPECT_EQ(answer("input"), before);
    runFrames(1);
    // Held with neither edge: a bad line that released Fire or pressed it anew would show here
    // even if the listing looked the same.
    EXPECT_TRUE(Input::getButton("Fire") && !Input::getButtonDown("Fire") && !Input::getButtonUp("Fire"));
    EXPECT_EQ(Input::getAxis("Throttle"), 0.25f);
}

// The lines lack a word, carry one too many, give an empty name, or use a value that is no finite
// float, 1e99 being too large. Up with a capital is refused, so the words for a button's state are
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(Lines, InputCommandErrorTest,
                         ::testing::Values("input axis", "input axis Throttle", "input axis Throttle fast",
                                           "input axis Throttle nan", "input axis Throttle inf",
                                           "input axis Throttle 1e99", "input axis Throttle 1 2",
                                           "input axis \"\" 1", "input button", "input button Fire",
                                           "input button Fire sideways", "input button Fire Up",
                                           "input button \"\" up", "input button Fire up now",
                                           "input clear now", "input shake"));

}  // namespace
}  // namespace platform::testing
