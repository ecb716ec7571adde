/*
 * Follows the in-app review flow, which first requests a review and launches it on a later frame
 * if the request succeeds. The ReviewManager counters show how far each flow got.
 */
#include <string>

#include "frontend/FrontendFixture.h"
#include "frontend/Review.h"
#include "platform/sdk/ReviewManager.h"

using namespace platform;

namespace {

class ReviewTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(loadScene(R"({"objects": [{"id": "review", "components": [{"type": "Review"}]}]})"))
            << logText();
        runFrames(1);
    }
    Review& review() { return component<Review>("review"); }
};

TEST_F(ReviewTest, AGrantedRequestIsLaunchedOnALaterFrame) {
    review().ShowInAppReview();
    EXPECT_EQ(ReviewManager::requestedFlows(), 1);
    EXPECT_EQ(ReviewManager::launchedFlows(), 0) << "the request completes on a later frame";
    runFrames(3);
    EXPECT_EQ(ReviewManager::launchedFlows(), 1);
}

TEST_F(ReviewTest, AFailedRequestEndsTheFlowSilently) {
    ReviewManager::setFailing(true);
    clearLog();
    review().ShowInAppReview();
    // One frame more than the successful flow is given, so a late launch would still be caught.
    runFrames(4);
    EXPECT_EQ(ReviewManager::requestedFlows(), 1);
    EXPECT_EQ(ReviewManager::launchedFlows(), 0);
    for (const std::string& line : logLines()) {
        // rfind with position 0 can match only at the start, so a result of 0 means the line
        // begins with "review: ".
        EXPECT_EQ(line.rfind("review: ", 0), 0u) << "only the service's own lines: " << line;
    }
}

TEST_F(ReviewTest, SurvivesASceneLoadAsTheOneReview) {
    EXPECT_TRUE(object("review").persistent());
    GameObject& second = world().create("second");
    second.addComponent<Review>();
    // The extra Review must be gone after this frame. The count does not say which of the two
    // remains.
    runFrames(1);
    EXPECT_EQ(world().findObjectsOfType<Review>().size(), 1u);
}

}  // namespace
