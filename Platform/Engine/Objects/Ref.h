#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Engine/Objects/Object.h"

namespace engine {

// The only way to hold another object: a non-owning handle that reads as absent once its object
// has been freed. Two handles are equal, and hash alike, when they name the same object, whether
// it is alive or not, so a set or map of handles still finds an entry whose object has gone.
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
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : control_(other.control_), pointer_(other.get()) {}

    T* get() const { return control_ && control_->live ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Typed view of the same object, absent when it is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    bool operator==(const Ref& other) const { return control_ == other.control_; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // The object's identity, kept after it is freed.
    const ObjectControl* identity() const { return control_.get(); }

    void reset() {
        control_.reset();
        pointer_ = nullptr;
    }

private:
    template <class U>
    friend class Ref;

    std::shared_ptr<ObjectControl> control_;
    T* pointer_ = nullptr;
};

// Removes `item` from a list of handles, and every entry whose object has been freed meanwhile.
template <class T>
void RemoveFromRefs(std::vector<Ref<T>>& list, const T& item) {
    std::erase_if(list, [&](const Ref<T>& entry) { return !entry || entry.get() == &item; });
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const {
        return std::hash<const engine::ObjectControl*>()(ref.identity());
    }
};
