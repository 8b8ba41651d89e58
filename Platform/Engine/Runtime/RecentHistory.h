#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// The latest entries of a record kept for tests and tools (sounds played, haptics, events), so that
// it does not grow for as long as the game runs: when full, the older half is dropped.
template <class T>
class RecentHistory {
public:
    static constexpr size_t kCapacity = 4096;

    void Add(T item) {
        if (items_.size() == kCapacity) items_.erase(items_.begin(), items_.begin() + kCapacity / 2);
        items_.push_back(std::move(item));
    }
    const std::vector<T>& items() const { return items_; }
    void Clear() { items_.clear(); }

private:
    std::vector<T> items_;
};

}  // namespace engine
