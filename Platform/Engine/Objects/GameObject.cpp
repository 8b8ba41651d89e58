/*
 * Builds game objects, holds their components and passes scene and active state down the tree.
 * State is settled before hooks run: a new object is attached, given its scene and has its active
 * flags recomputed, and then World syncs the lifecycle. Objects without a scene take the same path
 * but stop short of the hooks. components_ owns the components, while transform_ just points at
 * the first of them.
 */
#include "Engine/Objects/GameObject.h"

#include <algorithm>

#include "Engine/Objects/Scene.h"
#include "Engine/Objects/World.h"

namespace engine {

// The transform is wired by hand, since AddComponent can itself need transform_.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->type_ = &ComponentType::Of<Transform>();
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

// A vector leaves its own destruction order open, so pop_back fixes it; the transform, at the
// front, goes last.
GameObject::~GameObject() {
    // Children first, then components in reverse, so nothing outlives what it points at.
    transform_->children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& created = *object;
    if (parent) {
        parent->AttachChild(std::move(object), SIZE_MAX);
        created.SetScene(parent->gameObject().scene());
    } else {
        auto& scene = World::current().sceneForNewObjects();
        scene.AddRoot(std::move(object));
        created.SetScene(&scene);
    }
    created.RefreshActive();
    return created;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

Component& GameObject::AddComponent(const ComponentType& type) {
    // create is filled in only for default-constructible classes; calling it empty throws
    // std::bad_function_call.
    auto component = type.create();
    component->gameObject_ = this;
    component->type_ = &type;
    Component& added = *component;
    components_.push_back(std::move(component));
    // Paired with the -1 in RemoveComponent; both must test the same condition or the count
    // drifts.
    if (type.hooks != 0) transform_->AddUp(&Transform::frameScripts_, 1);
    if (inScene()) {
        World::current().HierarchyChanged();
        added.RefreshLifecycle();
    }
    return added;
}

bool GameObject::beingFreed() const {
    for (const Transform* at = transform_; at; at = at->parent()) {
        if (at->gameObject().control()->freeing) return true;
    }
    return false;
}

void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : transform_->children_) child->SetScene(scene);
}

void GameObject::RefreshActive() {
    // The whole subtree gets its new flags before any hook runs, so a hook never reads a
    // half-updated tree.
    UpdateActiveInHierarchy();
    if (inScene()) World::current().SyncLifecycle(*this);
}

void GameObject::UpdateActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // Parents are done before children, as each reads its parent's result. With a parent switched
    // off, a child whose activeSelf_ is true gets false here, and true again once the parent
    // returns, its own switch untouched.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (auto& child : transform_->children_) child->UpdateActiveInHierarchy();
}

// Ownership passes to the caller, so the component lives until the returned pointer is dropped;
// null means it was not attached here.
std::unique_ptr<Component> GameObject::RemoveComponent(const Component& component) {
    auto at = std::ranges::find_if(components_, [&](const auto& c) { return c.get() == &component; });
    if (at == components_.end()) return nullptr;
    auto removed = std::move(*at);
    components_.erase(at);
    if (removed->type().hooks != 0) transform_->AddUp(&Transform::frameScripts_, -1);
    if (inScene()) World::current().HierarchyChanged();
    return removed;
}

}  // namespace engine
