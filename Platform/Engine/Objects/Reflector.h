#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"

namespace engine {

class Reflector;

// The argument of a method called by name (an animation event, a button wired in content).
using MethodArgument = std::variant<std::monostate, int, float, std::string>;
using Method = std::function<void(const MethodArgument&)>;

// Names of an enum's values for content files; specialise with ENGINE_ENUM_NAMES.
template <class E>
struct EnumNames {
    static constexpr std::span<const std::string_view> names{};
};

// A record type nested in a component: a struct with a Reflect member of its own.
template <class R>
concept Record = std::is_class_v<R> && !std::is_base_of_v<Object, R> && requires(R & record, Reflector& r) {
    record.Reflect(r);
};

// Type-erased access to a Ref<T> field.
class ReferenceBinding {
public:
    virtual ~ReferenceBinding() = default;
    virtual Object* get() const = 0;
    virtual bool set(Object* target) = 0;  // false when the target is not of the field's type
    virtual Object* FromGameObject(GameObject& object) const = 0;   // the object or its component
    virtual Object* LoadResource(std::string_view path) const = 0;  // an asset or a template
};

class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t size() const = 0;
    virtual bool Resize(size_t size) = 0;  // false for fixed-size arrays of another size
    virtual void Element(Reflector& reflector, size_t index) = 0;
};

// Visits the designer-set fields of a component, an asset or a record. The same declaration
// loads content, writes it and clones live objects. A field named "" is the current element
// of a list.
class Reflector {
public:
    virtual ~Reflector() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, unsigned& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Quaternion& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    // The argument of a method call wired in content; reflectors that carry no calls skip it.
    virtual void Field(std::string_view /*name*/, MethodArgument& /*value*/) {}
    // A name the field `name` was saved under before; readers take it where `name` is absent.
    virtual void FormerName(std::string_view /*name*/, std::string_view /*former*/) {}

    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        long long raw = static_cast<long long>(value);
        EnumField(name, raw, EnumNames<E>::names);
        value = static_cast<E>(raw);
    }
    template <class T>
    void Field(std::string_view name, Ref<T>& ref);
    template <class T>
    void Field(std::string_view name, std::vector<T>& list);
    template <class T, size_t N>
    void Field(std::string_view name, std::array<T, N>& array);
    template <Record R>
    void Field(std::string_view name, R& record) {
        RecordField(name, [&record](Reflector& r) { record.Reflect(r); });
    }

    // A method that content can call by name.
    virtual void MethodEntry(std::string_view /*name*/, const Method& /*method*/) {}
    void Method(std::string_view name, std::function<void()> method) {
        MethodEntry(name, [method = std::move(method)](const MethodArgument&) { method(); });
    }
    template <class Arg>
    requires(std::is_same_v<Arg, int> || std::is_same_v<Arg, float> ||
             std::is_same_v<Arg, std::string>) void Method(std::string_view name,
                                                           std::function<void(Arg)> method) {
        MethodEntry(
            name, [method = std::move(method)](const MethodArgument& arg) { method(ArgumentAs<Arg>(arg)); });
    }

protected:
    // The argument as the method's type; content writes 2 for 2.0, so a float takes a whole number.
    template <class Arg>
    static Arg ArgumentAs(const MethodArgument& arg) {
        if (auto* value = std::get_if<Arg>(&arg)) return *value;
        if constexpr (std::is_same_v<Arg, float>) {
            if (auto* whole = std::get_if<int>(&arg)) return static_cast<float>(*whole);
        }
        return Arg{};
    }

    virtual void EnumField(std::string_view name, long long& value,
                           std::span<const std::string_view> names) = 0;
    virtual void ReferenceField(std::string_view name, ReferenceBinding& binding) = 0;
    virtual void ListField(std::string_view name, ListAccess& list) = 0;
    virtual void RecordField(std::string_view name, const std::function<void(Reflector&)>& reflect) = 0;
};

// Visits nothing; a base for visitors that look for one thing (methods by name, references).
class NullReflector : public Reflector {
public:
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, unsigned&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, double&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Vector3&) override {}
    void Field(std::string_view, Quaternion&) override {}
    void Field(std::string_view, Color&) override {}
    using Reflector::Field;

protected:
    void EnumField(std::string_view, long long&, std::span<const std::string_view>) override {}
    void ReferenceField(std::string_view, ReferenceBinding&) override {}
    void ListField(std::string_view, ListAccess&) override {}
    void RecordField(std::string_view, const std::function<void(Reflector&)>&) override {}
};

namespace detail {
GameObject* LoadTemplateRoot(std::string_view path);  // none when there is no such template
Object* LoadAssetOfType(std::string_view path, const std::type_info& type);
template <class T>
T* MatchOnObject(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
        return &object;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return object.GetComponent<T>();
    } else {
        return nullptr;
    }
}

template <class T>
class RefBinding final : public ReferenceBinding {
public:
    explicit RefBinding(Ref<T>& ref) : ref_(ref) {}
    Object* get() const override { return ref_.get(); }
    bool set(Object* target) override {
        if (!target) {
            ref_ = nullptr;
            return true;
        }
        auto* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        ref_ = typed;
        return true;
    }
    Object* FromGameObject(GameObject& object) const override { return MatchOnObject<T>(object); }
    Object* LoadResource(std::string_view path) const override {
        if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject> ||
                      std::is_same_v<T, Object>) {
            auto* root = LoadTemplateRoot(path);
            return root ? FromGameObject(*root) : nullptr;
        } else {
            return LoadAssetOfType(path, typeid(T));
        }
    }

private:
    Ref<T>& ref_;
};

template <class Container>
class ContainerAccess final : public ListAccess {
public:
    explicit ContainerAccess(Container& items) : items_(items) {}
    size_t size() const override { return items_.size(); }
    bool Resize(size_t size) override {
        if constexpr (requires { items_.resize(size); }) {
            items_.resize(size);
            return true;
        } else {
            return size == items_.size();
        }
    }
    void Element(Reflector& reflector, size_t index) override { reflector.Field("", items_[index]); }

private:
    Container& items_;
};
}  // namespace detail

template <class T>
void Reflector::Field(std::string_view name, Ref<T>& ref) {
    detail::RefBinding<T> binding(ref);
    ReferenceField(name, binding);
}
template <class T>
void Reflector::Field(std::string_view name, std::vector<T>& list) {
    detail::ContainerAccess<std::vector<T>> access(list);
    ListField(name, access);
}
template <class T, size_t N>
void Reflector::Field(std::string_view name, std::array<T, N>& array) {
    detail::ContainerAccess<std::array<T, N>> access(array);
    ListField(name, access);
}

}  // namespace engine

#define ENGINE_ENUM_NAMES(Enum, ...)                                    \
    template <>                                                         \
    struct engine::EnumNames<Enum> {                                    \
        static constexpr std::string_view list[] = {__VA_ARGS__};       \
        static constexpr std::span<const std::string_view> names{list}; \
    };
