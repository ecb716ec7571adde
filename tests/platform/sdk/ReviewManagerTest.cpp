/*
 * Tests the two steps of a review flow: a request yields information, and a launch with that
 * information puts up a dialog. Both calls return an operation at once and complete it when a
 * frame runs, so the tests run frames between a call and the check of its outcome. The console's
 * "sim review" commands choose success or failure and dismiss the dialog, while static functions
 * of ReviewManager report the counts and whether the dialog is up.
 */
#include <gtest/gtest.h>

#include "platform/console/Console.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

class ReviewManagerTest : public testing::ModelFixture {};

TEST_F(ReviewManagerTest, ARequestAndItsLaunchEachCompleteOnALaterFrame) {
    ReviewManager manager;
    runFrames(1);
    const auto request = manager.requestReviewFlow();
    EXPECT_FALSE(request.isDone()) << "never inside the call";
    runFrames(1);
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.error(), ReviewErrorCode::NoError);

    // The result is read only after the assertion above has shown the request to be done.
    const auto launch = manager.launchReviewFlow(request.getResult());
    EXPECT_FALSE(launch.isDone());
    runFrames(1);
    ASSERT_TRUE(launch.isDone());
    EXPECT_EQ(launch.error(), ReviewErrorCode::NoError);
    EXPECT_EQ(ReviewManager::requestedFlows(), 1);
    EXPECT_EQ(ReviewManager::launchedFlows(), 1);
}

TEST_F(ReviewManagerTest, TheConsoleMakesRequestsFailAndSucceedAgain) {
    Console console(engine());
    EXPECT_EQ(console.execute("sim review error")->text, "ok");
    ReviewManager manager;
    // Both calls are made before any frame runs, and one frame completes the two of them. Failures
    // arrive as late as successes do, each with the error code of its own step.
    const auto refused = manager.requestReviewFlow();
    const auto launch = manager.launchReviewFlow(PlayReviewInfo{});
    runFrames(1);
    EXPECT_EQ(refused.error(), ReviewErrorCode::ErrorRequestingFlow);
    EXPECT_EQ(launch.error(), ReviewErrorCode::ErrorLaunchingFlow);

    // The chosen outcome holds until the next command changes it.
    EXPECT_EQ(console.execute("sim review ok")->text, "ok");
    const auto granted = manager.requestReviewFlow();
    runFrames(1);
    EXPECT_EQ(granted.error(), ReviewErrorCode::NoError);
    // The refused launch above is not counted.
    EXPECT_EQ(console.execute("get ReviewManager.launchedFlows")->text, "0");
    EXPECT_EQ(console.execute("sim review maybe")->text, "error: usage: sim review ok|error|dialog|dismiss");
}

TEST_F(ReviewManagerTest, ALaunchedFlowKeepsItsDialogUpUntilTheUserLeavesIt) {
    Console console(engine());
    ReviewManager manager;
    // With nothing launched yet, asking about the dialog is answered normally, but dismissing it
    // is an error.
    EXPECT_EQ(console.execute("sim review dialog")->text, "none");
    EXPECT_EQ(console.execute("sim review dismiss")->text, "error: no review dialog is showing");

    const auto request = manager.requestReviewFlow();
    runFrames(1);
    EXPECT_FALSE(ReviewManager::dialogShowing()) << "a request alone shows nothing";
    const auto launch = manager.launchReviewFlow(request.getResult());
    // More frames than the launch needs, to show that the dialog does not go away by itself.
    runFrames(3);
    EXPECT_TRUE(launch.isDone()) << "the launch does not wait for the user";
    EXPECT_EQ(console.execute("sim review dialog")->text, "showing");
    EXPECT_EQ(console.execute("sim review dismiss")->text, "ok");
    EXPECT_FALSE(ReviewManager::dialogShowing());

    // Switched after the request was granted: the launch fails although its request had succeeded.
    EXPECT_EQ(console.execute("sim review error")->text, "ok");
    const auto refused = manager.launchReviewFlow(request.getResult());
    runFrames(1);
    EXPECT_EQ(refused.error(), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_FALSE(ReviewManager::dialogShowing()) << "a failed launch shows no dialog";
}

TEST_F(ReviewManagerTest, InformationTheServiceNeverGaveCannotBeLaunched) {
    ReviewManager manager;
    // This information is made by hand and no request was made in this test. The call still
    // returns an operation, which fails a frame later and leaves the count at 0.
    const auto launch = manager.launchReviewFlow(PlayReviewInfo{987654321});
    runFrames(1);
    EXPECT_EQ(launch.error(), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_EQ(ReviewManager::launchedFlows(), 0);
    EXPECT_FALSE(ReviewOperation<ReviewLaunched>{}.isDone()) << "an operation of no request never completes";
}

}  // namespace
}  // namespace platform
