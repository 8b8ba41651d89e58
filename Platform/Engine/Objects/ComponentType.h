#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace engine {

class Component;
class Script;

// Which per-frame and application hooks a script class overrides; the frame only visits those.
enum ScriptHook : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

template <class T>
std::uint32_t DetectScriptHooks();  // defined in Script.h

// A type's name without its namespaces ("AudioClip"), for log lines.
std::string ShortTypeName(const std::type_info& type);

// What the engine knows of a component class: its name in content files, its execution order
// (lower runs first, for creation and updates) and how to make one.
struct ComponentType {
    std::string name;
    int executionOrder = 0;
    std::uint32_t hooks = 0;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // Its place among the known types, from 0 up: a dense key for what is cached per type.
    std::size_t index = 0;

    // The registered type of T; a class that was never registered gets order 0.
    template <class T>
    static const ComponentType& Of() {
        static const ComponentType& type = Ensure(Describe<T>(0, ""));
        return type;
    }
    template <class T>
    static const ComponentType& Register(std::string_view name, int executionOrder) {
        return Ensure(Describe<T>(executionOrder, name), true);
    }
    static const ComponentType* Find(std::string_view name);

private:
    template <class T>
    static ComponentType Describe(int executionOrder, std::string_view name) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "component pools align slots to max_align_t");
        ComponentType described;
        described.name = name.empty() ? ShortTypeName(typeid(T)) : std::string(name);
        described.executionOrder = executionOrder;
        described.type = typeid(T);
        if constexpr (std::is_base_of_v<Script, T>) described.hooks = DetectScriptHooks<T>();
        if constexpr (std::is_default_constructible_v<T>) {
            described.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        return described;
    }
    static const ComponentType& Ensure(ComponentType described, bool explicitRegistration = false);
};

}  // namespace engine

// Registers a component class under its own name with its execution order, so that content files
// can name it. Use once, in the class's .cpp file.
#define ENGINE_COMPONENT(Type, order)                                   \
    namespace {                                                         \
    [[maybe_unused]] const ::engine::ComponentType& registered_##Type = \
        ::engine::ComponentType::Register<Type>(#Type, order);          \
    }
