/*
 * Keeps one record per component class, found by C++ type or by name. Ensure adds the record the
 * first time a class is used or registered and hands back that same one from then on, while Find
 * returns null for an unknown name.
 */
#include "Engine/Objects/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <list>
#include <map>

#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {
// A list keeps every registered type at a stable address.
struct Registry {
    std::list<ComponentType> types;
    std::map<std::type_index, ComponentType*> byType;
    std::map<std::string, ComponentType*, std::less<>> byName;
};
// Built on the first call, so registrations run by static initialisers in other files find it
// ready whatever their order.
Registry& registry() {
    static Registry instance;
    return instance;
}
}  // namespace

const ComponentType& ComponentType::Ensure(ComponentType described, bool explicitRegistration) {
    auto& r = registry();
    if (auto at = r.byType.find(described.type); at != r.byType.end()) {
        // The class may have been used earlier with order 0; changing its record in place lets
        // references already handed out see the registered name and order.
        if (explicitRegistration) {
            at->second->name = described.name;
            at->second->executionOrder = described.executionOrder;
            r.byName[described.name] = at->second;
        }
        return *at->second;
    }
    auto& stored = r.types.emplace_back(std::move(described));
    stored.index = r.types.size() - 1;
    r.byType[stored.type] = &stored;
    // On a clash the name stays with the first type; the newcomer is still found by type.
    if (auto [at, inserted] = r.byName.emplace(stored.name, &stored); !inserted) {
        Debug::LogError("Component type registered twice under the name " + stored.name);
    }
    return stored;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    auto& byName = registry().byName;
    auto at = byName.find(name);
    return at == byName.end() ? nullptr : at->second;
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && plain ? plain.get() : type.name();
    // In "engine::AudioClip" the last "::" is at 6, so the name starts at 8: "AudioClip".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace engine
