/*
 * Checks when posted calls run: poll() runs those that are due, but none in the frame that posted
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/SdkCallQueue.h"
#include "platform/sdk/SdkFixture.h"

namespace platform::testing {
namespace {

using SdkCallQueueTest = SdkFixture;

TEST_F(SdkCallQueueTest, AnswersComeOnALaterFrameInDueOrder) {
    SdkCallQueue queue;
    std::vector<std::string> ran;
    // Posted first but due last, so the expected order must come from due times; the two calls
    // without a delay keep their posting order.
    queue.post([&] { ran.push_back("slow"); }, 0.1);
    queue.post([&] { ran.push_back("first"); });
    queue.post([&] { ran.push_back("second"); });
    queue.poll();
    EXPECT_TRUE(ran.empty()) << "ran in the frame it was posted in";

    frame();
    queue.poll();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    wait(0.1);
    queue.poll();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "slow"}));
    EXPECT_TRUE(queue.empty());
}

TEST_F(SdkCallQueueTest, AnAnswerPostedWhileAnsweringWaitsForTheNextFrame) {
    SdkCallQueue queue;
    int calls = 0;
    queue.post([&] {
        ++calls;
        queue.post([&] { ++calls; });
    });
    frame();
    queue.poll();
    // A second poll in the same frame must not reach the nested call, so the count stays at 1
    // until the next frame.
    queue.poll();
    EXPECT_EQ(calls, 1);
    frame();
    queue.poll();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace platform::testing
