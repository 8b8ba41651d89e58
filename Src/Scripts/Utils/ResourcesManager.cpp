/*
 * Counts the numbered level templates, loads them on demand and picks the one to build; it also
 * looks up characters and the next ability to unlock. Awake must run before GetMap, because it
 * sets numberMaps and sizes _maps. GetMap stores its choice in mapLast and returns that same
 * template for as long as the reference stays set.
 */
#include "Src/Scripts/Utils/ResourcesManager.h"

#include <algorithm>
#include <functional>
#include <string>

#include "Engine/Content/Resources.h"
#include "Engine/Math/Random.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/Abstracts/AResourcesManager.h"
#include "Src/Scripts/Character.h"
#include "Src/Scripts/Map/Map.h"
#include "Src/Scripts/Player/AbilityManager.h"
#include "Src/Scripts/Player/Player.h"
#include "Src/Scripts/Utils/DataManager.h"

ENGINE_COMPONENT(ResourcesManager, -1)

namespace {
std::string MapPath(int index) {
    return std::string(ResourcesManager::PATH_MAP) + "Map" + std::to_string(index);
}
}  // namespace

void ResourcesManager::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("forceMap", forceMap);
    r.Field("ignoreFirstMapRandom", ignoreFirstMapRandom);
}

// Counting stops at the first gap: with Map0, Map1 and Map3 the result is 2, and Map3 is not used.
int ResourcesManager::CountMapTemplates() {
    // Without an editor to count the templates into the scene, count them when the game starts.
    int count = 0;
    while (engine::Resources::current().HasContent(MapPath(count))) ++count;
    return count;
}

void ResourcesManager::Awake() {
    OVBehaviour::Awake();
    numberMaps = CountMapTemplates();
    if (numberMaps < 1) engine::Debug::LogError("ResourcesManager: no level template \"" + MapPath(0) + "\"");
    // One empty slot for each template; TemplateAt fills a slot when it is first asked for.
    _maps.assign(static_cast<size_t>(numberMaps), nullptr);
    characters = AResourcesManager::LoadIterator<Character>("Skins/Skin");
}

Map* ResourcesManager::TemplateAt(int index) {
    if (_maps.empty()) return nullptr;
    // The remainder keeps the slot inside the list: index 7 with five templates gives slot 2.
    const size_t slot = static_cast<size_t>(index) % _maps.size();
    if (!_maps[slot]) _maps[slot] = AResourcesManager::Load<Map>(MapPath(static_cast<int>(slot)));
    return _maps[slot].get();
}

int ResourcesManager::StoredLevel() const {
    if (!dataManager()) return DataManager::DEFAULT_LEVEL;
    const int level = dataManager()->GetLevel();
    if (level >= DataManager::DEFAULT_LEVEL) return level;
    engine::Debug::LogError("ResourcesManager: the stored level " + std::to_string(level) +
                                " is below 1; the first level template is built",
                            this);
    return DataManager::DEFAULT_LEVEL;
}

Map* ResourcesManager::GetMap() {
    if (mapLast) return mapLast.get();
    // Levels count from 1 and templates from 0. With five templates, level 5 takes index 4, while
    // level 6 gives index 5 and is the first to draw at random, from ignoreFirstMapRandom upwards.
    int index = StoredLevel() - 1;
    if (index >= numberMaps) index = engine::Random::Range(ignoreFirstMapRandom, numberMaps);
    mapLast = TemplateAt(index);
    return mapLast.get();
}

Character* ResourcesManager::GetCharacter(std::string_view label) const {
    for (const auto& character : characters) {
        if (character && character->label == label) return character.get();
    }
    // The error is for an empty list only; an unknown label gets the first character without a
    // message.
    if (characters.empty()) {
        engine::Debug::LogError("ResourcesManager: no player character loaded from \"Skins/Skin\"");
        return nullptr;
    }
    return characters.front().get();
}

Ability* ResourcesManager::GetAbilityFirstLock() const {
    auto* thePlayer = player();
    auto* manager = thePlayer ? thePlayer->abilityManager.get() : nullptr;
    if (!manager || !dataManager()) return nullptr;
    std::vector<Ability*> ordered;
    for (const auto& ability : manager->abilities) {
        if (ability) ordered.push_back(ability.get());
    }
    // Largest step first. The sort is stable, so of two abilities with the same unlockPercentage
    // the one earlier in the manager's list is offered first.
    std::ranges::stable_sort(ordered, std::greater<>(), &Ability::unlockPercentage);
    for (auto* ability : ordered) {
        if (!dataManager()->IsUnlockAbility(NameOf(ability->abilityState))) return ability;
    }
    return nullptr;
}
