/*
 * Finds, creates and changes objects in a hierarchy. The name searches and the layer change walk
 * direct children through ForEachChild, where the visitor's return value decides whether the walk
 * goes on; the recursive searches share CollectByName. A search starts below the given object,
 * which is never itself a match, and reports an empty result through ReportMissing. Material and
 * fade changes instead ask the engine for the components of the whole subtree.
 */
#include "Src/Scripts/Extensions/OvGameObjectExtensions.h"

#include <functional>

#include "Effects/Renderer.h"
#include "Engine/Runtime/Debug.h"
#include "Src/Scripts/Extensions/OvRendererExtensions.h"
#include "Tween/Tweens.h"
#include "UI/Graphic.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"
#include "UI/TextLabel.h"

using engine::GameObject;

namespace {

// Calls `visit` on each live direct child in order until it returns false.
void ForEachChild(const GameObject& parent, const std::function<bool(GameObject&)>& visit) {
    const engine::Transform& transform = parent.transform();
    // The count is read anew at each step, so a visitor that removes or reorders children can make
    // the walk skip some.
    for (size_t i = 0; i < transform.childCount(); ++i) {
        if (!visit(transform.GetChild(i)->gameObject())) return;
    }
}

void FadeGraphic(engine::Graphic& graphic, float fade, float time) {
    // Completing the old tweens first keeps two fades from writing the same colour, and lets the
    // new one start from where the old one was heading.
    engine::Tweens::Kill(graphic, true);
    // The lambdas hold the graphic by reference, so it must outlive the tween. Setting it as the
    // target is what lets the Kill above find this tween on the next fade.
    engine::Tweens::Fade([&graphic] { return graphic.color(); },
                         [&graphic](const engine::Color& color) { graphic.SetColor(color); }, fade, time)
        .SetTarget(graphic);
}

}  // namespace

void OvGameObjectExtensions::ReportMissing(const GameObject& that, std::string_view n, bool assert) {
    // The flag only decides whether a line is logged; execution goes on and the caller still gets
    // null or an empty list.
    if (assert) engine::Debug::LogError(that.name() + " do not have object " + std::string(n));
}

void OvGameObjectExtensions::CollectByName(const GameObject& that, std::string_view n, bool firstOnly,
                                           std::vector<GameObject*>& found) {
    ForEachChild(that, [&](GameObject& child) {
        if (child.name() == n) {
            found.push_back(&child);
        } else {
            // Only a child that does not match is searched further: with two nested objects both
            // named "A", the outer one alone is found.
            CollectByName(child, n, firstOnly, found);
        }
        // All levels of the recursion share the list, so in first-only mode a match deep down
        // stops the walk at each level on the way back up.
        return !(firstOnly && !found.empty());
    });
}

GameObject* OvGameObjectExtensions::GetChildGameObjectByNameRec(const GameObject& that, std::string_view n,
                                                                bool assert) {
    std::vector<GameObject*> found;
    CollectByName(that, n, true, found);
    if (found.empty()) {
        ReportMissing(that, n, assert);
        return nullptr;
    }
    return found.front();
}

std::vector<GameObject*> OvGameObjectExtensions::GetChildGameObjectsByNameRec(const GameObject& that,
                                                                              std::string_view n,
                                                                              bool assert) {
    std::vector<GameObject*> found;
    CollectByName(that, n, false, found);
    if (found.empty()) ReportMissing(that, n, assert);
    return found;
}

GameObject* OvGameObjectExtensions::GetChildGameObjectByName(const GameObject& that, std::string_view n,
                                                             bool assert) {
    GameObject* found = nullptr;
    ForEachChild(that, [&](GameObject& child) {
        if (child.name() == n) found = &child;
        return found == nullptr;
    });
    if (!found) ReportMissing(that, n, assert);
    return found;
}

GameObject* OvGameObjectExtensions::GetChildGameObjectByNameStart(const GameObject& that, std::string_view n,
                                                                  bool assert) {
    GameObject* found = nullptr;
    ForEachChild(that, [&](GameObject& child) {
        // The comparison is case-sensitive, and an empty prefix matches the first child.
        if (child.name().starts_with(n)) found = &child;
        return found == nullptr;
    });
    if (!found) ReportMissing(that, n, assert);
    return found;
}

GameObject& OvGameObjectExtensions::AddGameObject(GameObject& that, std::string n) {
    GameObject& child = GameObject::Create(std::move(n));
    // Passing true keeps the world placement, so the local position absorbs the parent's: under an
    // unrotated, unscaled parent at (2, 0, 0) the child gets local (-2, 0, 0).
    child.transform().SetParent(&that.transform(), true);
    return child;
}

GameObject& OvGameObjectExtensions::AddGameObjectRT(GameObject& that, std::string n, float x, float y) {
    GameObject& child = AddGameObject(that, std::move(n));
    auto& rect = child.AddComponent<engine::RectTransform>();
    // AddGameObject kept the world placement, so without these two resets the child would sit away
    // from its parent's origin and cancel out its parent's scale.
    child.transform().SetLocalPosition(engine::Vector3::zero());
    child.transform().SetLocalScale(engine::Vector3::one());
    rect.SetSizeDelta({x, y});
    return child;
}

void OvGameObjectExtensions::SetLayerRec(GameObject& that, int layer) {
    that.SetLayer(layer);
    ForEachChild(that, [layer](GameObject& child) {
        SetLayerRec(child, layer);
        // Returning true keeps the walk going through the remaining siblings.
        return true;
    });
}

void OvGameObjectExtensions::ChangeAllMaterial(GameObject& that, engine::Material& mat) {
    for (auto* renderer : that.GetComponentsInChildren<engine::Renderer>(true)) {
        OvRendererExtensions::ChangeAllMaterial(*renderer, mat);
    }
}

void OvGameObjectExtensions::FadeAll(GameObject& that, float fade, float time) {
    for (auto* image : that.GetComponentsInChildren<engine::Image>(true)) FadeGraphic(*image, fade, time);
    // Images and labels are collected separately, so graphics of other types keep their alpha.
    for (auto* label : that.GetComponentsInChildren<engine::TextLabel>(true)) FadeGraphic(*label, fade, time);
}
