#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Objects/GameObject.h"

namespace engine {
class Material;
}

// Look-ups, creation and bulk changes below a scene object. The look-ups see inactive objects but
// not destroyed ones; with `assert` they log "<name> do not have object <n>" when they find nothing.
class OvGameObjectExtensions {
public:
    OvGameObjectExtensions() = delete;

    // The first object below `that` named `n`, depth first, each child before its own children.
    static engine::GameObject* GetChildGameObjectByNameRec(const engine::GameObject& that, std::string_view n,
                                                           bool assert = true);
    // Every object below `that` named `n`, in the same order, not looking below a match.
    static std::vector<engine::GameObject*> GetChildGameObjectsByNameRec(const engine::GameObject& that,
                                                                         std::string_view n,
                                                                         bool assert = true);
    // The first direct child named `n`.
    static engine::GameObject* GetChildGameObjectByName(const engine::GameObject& that, std::string_view n,
                                                        bool assert = true);
    // The first direct child whose name starts with `n`.
    static engine::GameObject* GetChildGameObjectByNameStart(const engine::GameObject& that,
                                                             std::string_view n, bool assert = true);

    // A new empty child named `n`, placed at the world origin like any new object.
    static engine::GameObject& AddGameObject(engine::GameObject& that, std::string n);
    // A new user-interface child named `n` with a rectangle transform of size (x, y), at the local
    // origin and of local scale one.
    static engine::GameObject& AddGameObjectRT(engine::GameObject& that, std::string n, float x = 100.0f,
                                               float y = 100.0f);

    // The layer of `that` and of everything below it.
    static void SetLayerRec(engine::GameObject& that, int layer);
    // `mat` in every material slot of every renderer on `that` and below it, inactive ones included.
    static void ChangeAllMaterial(engine::GameObject& that, engine::Material& mat);
    // Every image and text label on `that` and below it, inactive ones included: its running tweens
    // are completed, then its alpha is tweened to `fade` in `time` seconds.
    static void FadeAll(engine::GameObject& that, float fade, float time);

private:
    static void ReportMissing(const engine::GameObject& that, std::string_view n, bool assert);
    static void CollectByName(const engine::GameObject& that, std::string_view n, bool firstOnly,
                              std::vector<engine::GameObject*>& found);
};
