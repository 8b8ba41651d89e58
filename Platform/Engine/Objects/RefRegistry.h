#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "Engine/Objects/Ref.h"

namespace engine {

// Handles to objects in the order they were added, where taking one out costs O(1): it leaves an
// empty slot, and the slots close up once the empty ones outnumber the others (never during a walk
// by `ForEach`). Readers of `slots()` skip the empty handles as they skip those of freed objects.
template <class T>
class RefRegistry {
public:
    void Add(T& item) {
        index_[item.control().get()] = items_.size();
        items_.emplace_back(&item);
    }

    void Remove(const T& item) {
        const auto slot = index_.find(item.control().get());
        if (slot == index_.end()) return;
        items_[slot->second].reset();
        index_.erase(slot);
        ++emptySlots_;
        CompactWhenSparse();
    }

    const std::vector<Ref<T>>& slots() const { return items_; }

    // Calls `visit` with every item held when the walk starts and still held when its turn comes;
    // `visit` may add and remove items.
    template <class Visit>
    void ForEach(Visit&& visit) {
        ++walks_;
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) {
            if (T* live = items_[i].get()) visit(*live);
        }
        --walks_;
        CompactWhenSparse();
    }

private:
    void CompactWhenSparse() {
        if (walks_ > 0 || emptySlots_ <= index_.size()) return;
        std::erase_if(items_, [](const Ref<T>& item) { return !item; });
        index_.clear();
        for (size_t i = 0; i < items_.size(); ++i) index_[items_[i].identity()] = i;
        emptySlots_ = 0;
    }

    std::vector<Ref<T>> items_;
    std::unordered_map<const ObjectControl*, size_t> index_;  // each held item's slot
    size_t emptySlots_ = 0;
    int walks_ = 0;
};

}  // namespace engine
