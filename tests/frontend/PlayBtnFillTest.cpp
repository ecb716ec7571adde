/*
 * Runs frames of a chosen length over an image that fills and empties in turn, and checks the fill
 * amount and the Reverse flag, which says the image is emptying. SetUp runs no frame, so each test
 * counts from a fill of 0.
 */
#include "frontend/FrontendFixture.h"
#include "frontend/PlayBtnFill.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

class PlayBtnFillTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(loadScene(R"({"objects": [{"id": "play", "components": [
            {"type": "Image", "fillAmount": 0}, {"type": "PlayBtnFill", "FillImage": "play", "wait": 1}]}]})"))
            << logText();
    }
    float fill() { return component<Image>("play").fillAmount(); }
    bool reversing() { return component<PlayBtnFill>("play").Reverse; }
};

// Quarter-second frames add up exactly, so each end of the sweep is met on the frame it is due.
TEST_F(PlayBtnFillTest, FillsInOneSecondAndEmptiesInTheNext) {
    // With wait at 1, each frame of 0.25 s moves the fill by 0.25, so two frames give 0.5.
    runFrames(2, 0.25);
    EXPECT_EQ(fill(), 0.5f);
    EXPECT_FALSE(reversing());

    runFrames(2, 0.25);
    EXPECT_EQ(fill(), 1);
    EXPECT_TRUE(reversing());

    runFrames(2, 0.25);
    EXPECT_EQ(fill(), 0.5f);
    runFrames(2, 0.25);
    EXPECT_EQ(fill(), 0);
    EXPECT_FALSE(reversing());

    runFrames(1, 0.25);
    EXPECT_EQ(fill(), 0.25f) << "and up again";
}

TEST_F(PlayBtnFillTest, ASweepOvershootingAnEndStopsThere) {
    // One frame now moves the fill by 0.25 / 0.3, about 0.83. The second would reach about 1.67,
    // but the fill stops at 1 and Reverse turns on.
    component<PlayBtnFill>("play").wait = 0.3f;
    runFrames(2, 0.25);
    EXPECT_EQ(fill(), 1);
    EXPECT_TRUE(reversing());
}

// Reverse turns on when the sweep itself arrives at 1, not when the image is found full, so this
// one neither fills nor empties.
TEST_F(PlayBtnFillTest, AFullButtonThatIsNotEmptyingStaysFull) {
    component<Image>("play").setFillAmount(1);
    runFrames(10);
    EXPECT_EQ(fill(), 1);
    EXPECT_FALSE(reversing());
}

TEST_F(PlayBtnFillTest, StandsStillWhileTimeIsStopped) {
    // Ten frames bring the fill to about 0.2, away from both ends, so a move in either direction
    // would show.
    runFrames(10, 0.02);
    const float before = fill();
    Time::setTimeScale(0);
    runFrames(10, 0.02);
    EXPECT_EQ(fill(), before);
    Time::setTimeScale(1);
}

}  // namespace
