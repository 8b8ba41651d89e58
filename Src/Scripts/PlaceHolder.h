#pragma once

#include <vector>

#include "Engine/Objects/Reflector.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class GameObject;
}

// A marker in a level template that turns into an opponent, a big opponent, an ally or an obstacle
// when the level starts, so those exist only from the level's first frame on.
class PlaceHolder : public OVBehaviour {
public:
    enum class Category { Opponent = 0, BigOpponent = 1, Ally = 2, Obstacle = 3 };

    Category category = Category::Opponent;
    // The templates in Category order: opponent, big opponent, ally, obstacle.
    std::vector<engine::Ref<engine::GameObject>> prefabs;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

ENGINE_ENUM_NAMES(PlaceHolder::Category, "Opponent", "BigOpponent", "Ally", "Obstacle")
