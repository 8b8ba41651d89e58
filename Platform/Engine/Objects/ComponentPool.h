#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Memory for components, handed out from chunks per size: components of one size made one after
// another sit side by side, so that the frame's walk over the scripts reads memory in order
// instead of waiting for each one's block somewhere on the heap. A released slot is reused by the
// next component of its size. Used from the main thread only, like the rest of the object model.
class ComponentPool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size);

    // One pool per slot size; components reach theirs through Allocate and Release.
    explicit ComponentPool(std::size_t slotSize);

private:
    static constexpr std::size_t kAlignment = alignof(std::max_align_t);
    static constexpr std::size_t kChunkBytes = 16 * 1024;
    static constexpr std::size_t kMinSlotsPerChunk = 16;

    struct FreeSlot {
        FreeSlot* next;
    };

    static ComponentPool& ForSize(std::size_t size);
    void* Take();
    void Give(void* memory);
    void AddChunk();

    std::size_t slotSize_;
    std::size_t slotsPerChunk_;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    FreeSlot* free_ = nullptr;     // released slots, the last released first
    std::byte* unused_ = nullptr;  // the newest chunk's slots never handed out yet
    std::size_t unusedSlots_ = 0;
};

}  // namespace engine
