#include "platform/core/TaskFramePool.h"

#include <new>

namespace platform {

std::array<TaskFramePool::SizeClass, TaskFramePool::kSizes>& TaskFramePool::classes() {
    // Never destroyed: a task still alive while the program's statics are torn down may free its frame late.
    static auto* const pool = new std::array<SizeClass, kSizes>();  // NOLINT(cppcoreguidelines-owning-memory)
    return *pool;
}

void* TaskFramePool::allocate(std::size_t size) {
    const std::size_t index = (size + kGranule - 1) / kGranule;
    if (index == 0 || index > kSizes) {
        return ::operator new(size);
    }
    SizeClass& sizeClass = classes()[index - 1];
    if (sizeClass.free == nullptr) {
        const std::size_t blockSize = index * kGranule;
        auto& chunk =
            sizeClass.chunks.emplace_back(std::make_unique<std::byte[]>(blockSize * kBlocksPerChunk));
        // Linked so that blocks are handed out in address order.
        for (std::size_t block = kBlocksPerChunk; block-- > 0;) {
            // Placed in a block the chunk owns.
            // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
            auto* freed = new (chunk.get() + block * blockSize) FreeBlock{sizeClass.free};
            sizeClass.free = freed;
        }
    }
    FreeBlock* block = sizeClass.free;
    sizeClass.free = block->next;
    return block;
}

void TaskFramePool::release(void* frame, std::size_t size) noexcept {
    const std::size_t index = (size + kGranule - 1) / kGranule;
    if (index == 0 || index > kSizes) {
        ::operator delete(frame);
        return;
    }
    SizeClass& sizeClass = classes()[index - 1];
    sizeClass.free = new (frame) FreeBlock{sizeClass.free};  // NOLINT(cppcoreguidelines-owning-memory)
}

}  // namespace platform
