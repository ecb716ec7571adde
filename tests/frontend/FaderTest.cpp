/*
 * Checks that a cover image fades from opaque to clear and back by changing only its alpha, and
 * that it is disabled once clear. Each fade runs its first step inside the call and the rest as
 * time passes.
 */
#include "frontend/Fader.h"
#include "frontend/FrontendFixture.h"

using namespace platform;

namespace {

class FaderTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(loadScene(R"({"objects": [{"id": "cover", "components": [
            {"type": "Image", "color": [0.2, 0.3, 0.4, 0.6]}, {"type": "Fader"}]}]})"))
            << logText();
        runFrames(1);
    }
    Image& image() { return component<Image>("cover"); }
    Fader& fader() { return component<Fader>("cover"); }
    void expectColourKept() {
        EXPECT_FLOAT_EQ(image().color.r, 0.2f);
        EXPECT_FLOAT_EQ(image().color.g, 0.3f);
        EXPECT_FLOAT_EQ(image().color.b, 0.4f);
    }
};

TEST_F(FaderTest, FadeInClearsTheCoverOverItsLengthAndThenDisablesIt) {
    EXPECT_EQ(fader().fadeImage.get(), &image());
    fader().FadeIn(1);
    EXPECT_EQ(logged("Code in fadein"), 1u);
    // One step of 0.02 seconds in a fade of one second takes 0.02 off an alpha of 1.
    EXPECT_NEAR(image().color.a, 0.98f, 1e-6f) << "from covered, and its first step runs at once";
    runFor(0.5);
    EXPECT_NEAR(image().color.a, 0.5f, 0.03f);
    EXPECT_TRUE(image().enabled());
    // This brings the total to 1.05 seconds, past the end, so alpha must be exactly 0.
    runFor(0.55);
    EXPECT_EQ(image().color.a, 0);
    EXPECT_FALSE(image().enabled());
    expectColourKept();
}

TEST_F(FaderTest, FadeOutCoversTheScreenOverItsLengthAndStaysEnabled) {
    // The image starts disabled, as a finished fade-in leaves it, so FadeOut has to enable it.
    image().setEnabled(false);
    fader().FadeOut(1);
    EXPECT_TRUE(image().enabled());
    EXPECT_NEAR(image().color.a, 0.02f, 1e-6f) << "from clear, and its first step runs at once";
    runFor(0.5);
    EXPECT_NEAR(image().color.a, 0.5f, 0.03f);
    runFor(0.55);
    EXPECT_EQ(image().color.a, 1);
    EXPECT_TRUE(image().enabled());
    expectColourKept();
}

TEST_F(FaderTest, AFadeOfNoLengthEndsAtOnce) {
    fader().FadeIn(0);
    EXPECT_FALSE(image().enabled());
    // The alpha is still the one from the scene.
    EXPECT_FLOAT_EQ(image().color.a, 0.6f) << "no step of the fade ran";

    fader().FadeOut(0);
    EXPECT_TRUE(image().enabled());
    EXPECT_EQ(image().color.a, 0);
}

}  // namespace
