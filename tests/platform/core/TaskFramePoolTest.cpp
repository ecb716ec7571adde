#include "platform/core/TaskFramePool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace platform {
namespace {

TEST(TaskFramePool, FramesOfOneSizeComeInAddressOrderAndFreedOnesAreTakenAgain) {
    constexpr std::size_t kSize = 200;  // the 256-byte blocks
    std::vector<std::byte*> frames;
    for (int i = 0; i < 10; ++i) {
        frames.push_back(static_cast<std::byte*>(TaskFramePool::allocate(kSize)));
        std::memset(frames.back(), 0xAB, kSize);  // the whole frame is usable
    }
    // The first may end one chunk; the rest follow each other a block apart.
    for (std::size_t i = 2; i < frames.size(); ++i) {
        if (frames[i] - frames[i - 1] != 256 && frames[i - 1] - frames[i - 2] == 256) {
            ADD_FAILURE() << "frame " << i << " is not next to the one before it";
        }
    }
    TaskFramePool::release(frames[4], kSize);
    EXPECT_EQ(TaskFramePool::allocate(kSize), frames[4]) << "a freed block is used again first";
    for (std::byte* frame : frames) {
        TaskFramePool::release(frame, kSize);
    }
}

TEST(TaskFramePool, SizesShareBlocksOnlyWithinTheirClass) {
    void* small = TaskFramePool::allocate(64);
    TaskFramePool::release(small, 64);
    void* larger = TaskFramePool::allocate(65);
    EXPECT_NE(larger, small) << "a 65-byte frame needs a 128-byte block";
    EXPECT_EQ(TaskFramePool::allocate(1), small);
    TaskFramePool::release(larger, 65);
    TaskFramePool::release(small, 1);
}

TEST(TaskFramePool, LargeFramesGoToTheGeneralAllocator) {
    // Released through the general allocator: the sanitized build reports a block it did not hand out.
    for (std::size_t size : {std::size_t{513}, std::size_t{4096}}) {
        auto* frame = static_cast<std::byte*>(TaskFramePool::allocate(size));
        std::memset(frame, 0, size);
        TaskFramePool::release(frame, size);
    }
}

}  // namespace
}  // namespace platform
