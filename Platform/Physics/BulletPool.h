#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>
#include <utility>

namespace engine {

// The memory of one physics world's Bullet objects: its bodies, shapes and static objects. Each
// size of object has chunks of its own, so that Bullet's passes over all bodies walk them in order
// rather than across a heap shared with everything else. What it makes must go before it does.
class BulletPool {
public:
    BulletPool();
    BulletPool(const BulletPool&) = delete;
    BulletPool& operator=(const BulletPool&) = delete;

    // Gives an object back to the pool it came from, also when held by its base class.
    struct Return {
        std::pmr::memory_resource* pool = nullptr;
        std::size_t size = 0;
        template <class T>
        void operator()(T* object) const {
            std::destroy_at(object);
            pool->deallocate(object, size, kAlignment);
        }
    };
    template <class T>
    using Ptr = std::unique_ptr<T, Return>;

    template <class T, class... Args>
    Ptr<T> Make(Args&&... args) {
        static_assert(alignof(T) <= kAlignment);
        constexpr std::size_t size = Footprint(sizeof(T));
        void* at = pool_.allocate(size, kAlignment);
        return Ptr<T>(::new (at) T(std::forward<Args>(args)...), Return{&pool_, size});
    }

private:
    // What Bullet's own allocator gives its objects, whose vectors it loads as 16-byte blocks.
    static constexpr std::size_t kAlignment = 16;
    // A whole number of alignments: the pool aligns a block only as far as its size does.
    static constexpr std::size_t Footprint(std::size_t size) {
        return (size + kAlignment - 1) / kAlignment * kAlignment;
    }

    std::pmr::unsynchronized_pool_resource pool_;
};

}  // namespace engine
