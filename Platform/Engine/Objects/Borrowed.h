#pragma once

#include <utility>
#include <vector>

namespace engine {

// Lends a working container kept from an earlier loan, emptied but with its room, and takes it back
// when the loan ends: a large block allocated afresh for every use costs more than the work in it.
// Loans may nest; each takes a container of its own.
template <class T>
class Borrowed {
public:
    explicit Borrowed(std::vector<T>& spare) : spare_(spare) {
        if (spare_.empty()) return;
        value_ = std::move(spare_.back());
        spare_.pop_back();
    }
    ~Borrowed() {
        value_.clear();
        spare_.push_back(std::move(value_));
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    std::vector<T>& spare_;
    T value_;
};

}  // namespace engine
