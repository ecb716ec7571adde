#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// Where tasks' coroutine frames live. Frames of like size come from blocks carved out of large chunks, so
// that the frames of tasks started together lie together and a frame's worth of resumes walks memory in
// order. Freed blocks are kept for the next frame of their size; the pool only grows, to the most frames
// alive at once. Frames larger than the largest size go to the general allocator. Main thread only, like
// tasks.
class TaskFramePool {
  public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kSizes = 8;  // frames of up to 512 bytes come from the pool
    static constexpr std::size_t kBlocksPerChunk = 256;

    static void* allocate(std::size_t size);
    static void release(void* frame, std::size_t size) noexcept;

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        std::vector<std::unique_ptr<std::byte[]>> chunks;
    };

    static std::array<SizeClass, kSizes>& classes();
};

}  // namespace platform
