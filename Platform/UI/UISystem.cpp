/*
 * Resolves object paths and screen points to buttons. Both searches walk the same root list,
 * active scene first and persistent objects after it. ClickButton reports why a click fails, while
 * HasActiveButton asks quietly whether the button is there and active. Nothing is cached, so each
 * call sees the current scene.
 */
#include "UI/UISystem.h"

#include <string>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Scene.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "UI/Canvas.h"
#include "UI/RectTransform.h"

namespace engine {

namespace {

// Roots in drawing order: the active scene's, then those kept across loads (the service canvases).
std::vector<GameObject*> RootsInOrder() {
    auto& world = World::current();
    auto roots = world.activeScene().GetRootGameObjects();
    // Appending these last puts their buttons over the scene's in ButtonAt, and makes the scene's
    // objects win in FindByPath when names are equal.
    for (auto* kept : world.persistentScene().GetRootGameObjects()) roots.push_back(kept);
    return roots;
}

// "Canvas/MenuHome/bPlay" splits into the root name "Canvas" and the rest "MenuHome/bPlay". When
// several roots share the name, one without the rest of the path is passed over and the next is
// tried.
GameObject* FindByPath(std::string_view path) {
    const auto slash = path.find('/');
    const auto rootName = path.substr(0, slash);
    for (auto* root : RootsInOrder()) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (auto* found = root->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
    return nullptr;
}

bool CatchesTouchAt(const Button& button, const Vector2& screenPoint) {
    if (!button.clickable()) return false;
    // A button without an image is not ruled out here.
    if (const auto& image = button.image(); image && !image->raycastTarget()) return false;
    auto* canvas = button.GetComponentInParent<Canvas>();
    auto* rect = button.GetComponent<RectTransform>();
    if (!canvas || !canvas->isActiveAndEnabled() || !rect) return false;
    // Brings screen pixels into canvas units: at scale factor 2, the point (200, 100) is tested as
    // (100, 50).
    return rect->canvasRect().Contains(screenPoint / canvas->scaleFactor());
}

}  // namespace

bool UISystem::ClickButton(std::string_view path) {
    const std::string where = "UI click \"" + std::string(path) + "\": ";
    GameObject* object = FindByPath(path);
    if (!object) {
        Debug::LogError(where + "no object at that path");
        return false;
    }
    auto* button = object->GetComponent<Button>();
    if (!button) {
        Debug::LogError(where + "the object has no button", object);
        return false;
    }
    if (!button->isActiveAndEnabled()) {
        Debug::LogError(where + "the button is not active", object);
        return false;
    }
    if (!button->interactable()) {
        // The player may well tap a greyed-out button; it is no fault of the script.
        Trace::Line("ui", "click ignored, not interactable: " + std::string(path));
        return false;
    }
    button->Click();
    return true;
}

bool UISystem::HasActiveButton(std::string_view path) const {
    GameObject* object = FindByPath(path);
    const auto* button = object ? object->GetComponent<Button>() : nullptr;
    return button && button->isActiveAndEnabled();
}

Ref<Button> UISystem::ButtonAt(const Vector2& screenPoint) const {
    Ref<Button> topmost;
    for (auto* root : RootsInOrder()) {
        for (auto* button : root->GetComponentsInChildren<Button>()) {
            // No early exit: each hit replaces the one before, so the last in order remains.
            if (CatchesTouchAt(*button, screenPoint)) topmost = button;
        }
    }
    return topmost;
}

}  // namespace engine
