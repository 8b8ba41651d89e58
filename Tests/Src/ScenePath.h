#pragma once

#include <string_view>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"

// The object at `path` ("Canvas/MenuHome/bPlay": a root's name, then the names below it) in the
// world's active scene, inactive ones included; none when there is no such object.
inline engine::GameObject* FindInScene(engine::World& world, std::string_view path) {
    const auto slash = path.find('/');
    for (auto* root : world.activeScene().GetRootGameObjects()) {
        if (root->name() != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return root;
        if (auto* found = root->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
    return nullptr;
}
