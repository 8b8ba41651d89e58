#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Operations on arrays of any element type.
class OvArrayExtensions {
public:
    OvArrayExtensions() = delete;

    // Shuffles in place with a new generator of its own (Fisher-Yates from the back); returns `that`.
    template <class T>
    static std::vector<T>& RandomSelf(std::vector<T>& that) {
        const std::vector<size_t> draws = ShuffleDraws(that.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            using std::swap;
            swap(that[that.size() - 1 - i], that[draws[i]]);
        }
        return that;
    }

    // A shuffled copy; `that` is left as it is.
    template <class T>
    static std::vector<T> Random(const std::vector<T>& that) {
        std::vector<T> copy = that;
        return RandomSelf(copy);
    }

    // A copy without the element at `index`; an index outside the array gives an error line and an
    // unchanged copy.
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& that, int index) {
        std::vector<T> copy = that;
#pragma GCC diagnostic push
#ifndef __clang__
// GCC 12 false positives (GCC only) on an inlined erase that the index check rules out.
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
        if (IsIndexOf(index, that.size())) copy.erase(copy.begin() + index);
#pragma GCC diagnostic pop
        return copy;
    }

    // The components that are enabled, in order; absent ones are left out too.
    template <class Handle>
    static std::vector<Handle> RemoveDisable(const std::vector<Handle>& that) {
        std::vector<Handle> enabled;
        for (const Handle& component : that) {
            if (component && component->enabled()) enabled.push_back(component);
        }
        return enabled;
    }

private:
    // For n from `length` down to 2, the position in [0, n) that swaps with position n - 1.
    static std::vector<size_t> ShuffleDraws(size_t length);
    // Whether `index` names an element of an array of `length`, reporting when it does not.
    static bool IsIndexOf(int index, size_t length);
};
