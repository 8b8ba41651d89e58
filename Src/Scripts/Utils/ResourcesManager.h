#pragma once

#include <string_view>
#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

class Ability;
class Character;
class Map;

// Loads the level templates and the player characters, remembers the template in play so that a
// lost level is replayed on the same map, and picks the next ability to unlock.
class ResourcesManager : public OVBehaviour {
public:
    static constexpr std::string_view PATH_MAP = "Maps/";

    engine::Ref<Map> forceMap;
    int ignoreFirstMapRandom = 0;
    int numberMaps = 0;
    engine::Ref<Map> mapLast;
    std::vector<engine::Ref<Character>> characters;

    void Awake() override;

    // The level template to build on Home.
    Map* GetMap();
    // The character with this label, else the first one.
    Character* GetCharacter(std::string_view label) const;
    // The locked ability with the largest unlock step, or none.
    Ability* GetAbilityFirstLock() const;

    void Reflect(engine::Reflector& r) override;

private:
    // The level to build, 1 when the stored one is broken (below 1).
    int StoredLevel() const;
    Map* TemplateAt(int index);
    static int CountMapTemplates();

    std::vector<engine::Ref<Map>> _maps;
};
