#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Engine/Object.h"

namespace engine {

// The only way to hold another object: a non-owning handle that reads as absent once its object
// has been destroyed (marked by Destroy, not only freed).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : pointer_(object) {
        if (object) control_ = object->control();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return control_ && !control_->destroyed ? pointer_ : nullptr; }
    // The object until it is freed, also after Destroy has marked it (for the engine's own teardown).
    T* unchecked() const { return control_ && control_->live ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Typed view of the same object, absent when it is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() {
        control_.reset();
        pointer_ = nullptr;
    }

private:
    std::shared_ptr<ObjectControl> control_;
    T* pointer_ = nullptr;
};

// Removes `item` from a list of handles, and every entry whose object has been freed meanwhile.
template <class T>
void RemoveFromRefs(std::vector<Ref<T>>& list, const T& item) {
    std::erase_if(list,
                  [&](const Ref<T>& entry) { return !entry.unchecked() || entry.unchecked() == &item; });
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const { return std::hash<T*>()(ref.get()); }
};
