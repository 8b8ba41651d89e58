#include "Engine/Objects/ComponentPool.h"

#include <algorithm>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_POISONS 1
#endif
#endif

#ifdef ENGINE_POOL_POISONS
#include <sanitizer/asan_interface.h>
// Slots not in use read as freed memory, so that the address sanitizer still catches a component
// used after it was freed, or memory written past a component's end.
#define ENGINE_POOL_POISON(memory, size) ASAN_POISON_MEMORY_REGION(memory, size)
#define ENGINE_POOL_UNPOISON(memory, size) ASAN_UNPOISON_MEMORY_REGION(memory, size)
#else
#define ENGINE_POOL_POISON(memory, size) ((void)(memory), (void)(size))
#define ENGINE_POOL_UNPOISON(memory, size) ((void)(memory), (void)(size))
#endif

namespace engine {

namespace {
// Lives until the process ends: a component freed during the teardown of static objects still
// finds its pool.
template <class T>
union Everlasting {
    Everlasting() : value() {}
    ~Everlasting() {}
    T value;
};
}  // namespace

ComponentPool::ComponentPool(std::size_t slotSize)
    : slotSize_(slotSize), slotsPerChunk_(std::max(kMinSlotsPerChunk, kChunkBytes / slotSize)) {}

ComponentPool& ComponentPool::ForSize(std::size_t size) {
    static Everlasting<std::vector<std::unique_ptr<ComponentPool>>> pools;
    auto& bySlots = pools.value;
    const std::size_t slots = (std::max<std::size_t>(size, 1) + kAlignment - 1) / kAlignment;
    if (bySlots.size() <= slots) bySlots.resize(slots + 1);
    auto& pool = bySlots[slots];
    if (!pool) pool = std::make_unique<ComponentPool>(slots * kAlignment);
    return *pool;
}

void* ComponentPool::Allocate(std::size_t size) {
    return ForSize(size).Take();
}

void ComponentPool::Release(void* memory, std::size_t size) {
    if (memory) ForSize(size).Give(memory);
}

void* ComponentPool::Take() {
    void* slot = nullptr;
    if (free_) {
        ENGINE_POOL_UNPOISON(free_, slotSize_);
        slot = std::exchange(free_, free_->next);
    } else {
        if (unusedSlots_ == 0) AddChunk();
        slot = unused_;
        unused_ += slotSize_;
        --unusedSlots_;
        ENGINE_POOL_UNPOISON(slot, slotSize_);
    }
    return slot;
}

void ComponentPool::Give(void* memory) {
    free_ = ::new (memory) FreeSlot{free_};
    ENGINE_POOL_POISON(memory, slotSize_);
}

void ComponentPool::AddChunk() {
    const std::size_t bytes = slotSize_ * slotsPerChunk_;
    auto& chunk = chunks_.emplace_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
    unused_ = chunk.get();
    unusedSlots_ = slotsPerChunk_;
    ENGINE_POOL_POISON(unused_, bytes);
}

}  // namespace engine
