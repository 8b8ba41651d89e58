/*
 * Runs a world from construction to shutdown: Frame moves the clocks, takes the fixed steps, runs
 * script hooks and systems in a set order, and towards its end frees what was destroyed and loads
 * a requested scene. Scripts run from lists sorted by execution order, which are rebuilt when
 * marked dirty. Destroying goes in stages: QueueDestroy notes the handle, FreeNow marks the batch,
 * runs its hooks and unlinks it, and freed_ holds the memory until late in the frame. The raw
 * script pointers in the lists depend on that delay.
 */
#include "Engine/Objects/World.h"

#include <algorithm>
#include <utility>

#include "Engine/Math/Random.h"
#include "Engine/Objects/Borrowed.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Script.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Store/PlayerPrefs.h"
#include "Engine/Store/PrefsStore.h"

namespace engine {

namespace {
World* gCurrent = nullptr;

std::vector<std::function<void()>>& BootHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

WorldContent::Maker& ContentMaker() {
    static WorldContent::Maker maker = nullptr;
    return maker;
}

// Reads through the handles, so none may be null. The sort is stable: items of equal order keep
// the order they came in.
template <class T>
void SortByExecutionOrder(std::vector<Ref<T>>& items) {
    const auto order = [](const Ref<T>& item) { return item->type().executionOrder; };
    // Mostly they are in order already, and the sort's buffer is a large allocation of its own.
    if (!std::ranges::is_sorted(items, {}, order)) std::ranges::stable_sort(items, {}, order);
}

void CollectComponentsBelow(const std::vector<GameObject*>& roots, std::vector<Ref<Component>>& into) {
    for (auto* root : roots) {
        root->VisitSubtree(true, [&](const GameObject& object) {
            for (const auto& component : object.components()) into.emplace_back(component.get());
            return true;
        });
    }
}
}  // namespace

World::World(WorldSettings settings) : settings_(std::move(settings)) {
    // Worlds nest: the destructor puts the previous one back, so they must end in the reverse
    // order of their making.
    previous_ = std::exchange(gCurrent, this);
    Random::InitState(settings_.seed);
    if (settings_.dataDir.empty()) settings_.dataDir = Application::DefaultDataPath();
    if (settings_.resourceRoots.empty()) settings_.resourceRoots.push_back(STRIKER_RESOURCES_DIR);
    prefs_ = std::make_unique<PrefsStore>(settings_.dataDir);
    PlayerPrefs::Use(prefs_.get());
    content_ = ContentMaker()(settings_.resourceRoots);
    activeScene_ = std::make_unique<Scene>("Empty");
}

// Shutdown comes first because its hooks may still use the content, the systems and the prefs.
// PlayerPrefs lets go of the store before the store is deleted.
World::~World() {
    Shutdown();
    content_.reset();
    systemOrder_.clear();
    systems_.clear();
    PlayerPrefs::Use(nullptr);
    prefs_.reset();
    gCurrent = previous_;
}

World& World::current() {
    return *gCurrent;
}
bool World::exists() {
    return gCurrent != nullptr;
}

void World::AddBootHook(std::function<void()> hook) {
    BootHooks().push_back(std::move(hook));
}

void World::SetContentMaker(WorldContent::Maker maker) {
    ContentMaker() = maker;
}

void World::RunBootHooks() {
    // The flag is set even when the settings turn the hooks off; either way a later scene load
    // does not run them again.
    if (std::exchange(booted_, true) || !settings_.runBootHooks) return;
    for (const auto& hook : BootHooks()) hook();
}

void World::Frame(double realDeltaSeconds) {
    inFrame_ = true;
    auto& t = time_;
    ++t.frameCount;
    t.realtime += realDeltaSeconds;
    // The delta is capped but realtime is not: a hitch of 0.5 s under a limit of 0.1 adds 0.5 to
    // realtime and 0.1 to unscaledTime, and game time follows the capped value.
    t.unscaledDeltaTime = std::min(static_cast<float>(realDeltaSeconds), settings_.maxDeltaTime);
    t.unscaledTime += t.unscaledDeltaTime;

    // Input comes at the game time the last frame reached; this frame's comes with its fixed steps.
    ForEachSystem([](WorldSystem& s) { s.Input(); });
    AdvanceGameTime();
    FlushStarts();
    RunScripts(kHookUpdate, [](Script& s) { s.Update(); });
    routines_.Run({t.time, t.realtime, t.frameCount});
    ForEachSystem([](WorldSystem& s) { s.AfterRoutines(); });
    FlushStarts();
    RunScripts(kHookLateUpdate, [](Script& s) { s.LateUpdate(); });
    ForEachSystem([](WorldSystem& s) { s.AfterLateUpdate(); });
    FreeDestroyed();
    ForEachSystem([](WorldSystem& s) { s.EndOfFrame(); });
    prefs_->CommitWhenDue();
    // Done when no script list is being walked. The old scene's objects land in freed_ and are
    // deleted by the clear below, before rendering.
    LoadPendingScene();
    freed_.clear();
    ForEachSystem([](WorldSystem& s) { s.Render(); });
    inFrame_ = false;
}

// With a step of 0.02, 0.01 left over and a frame of 0.04 at scale 1, 0.05 is due: two steps run,
// 0.01 stays in the accumulator and time moves by 0.04. At scale 0 nothing is added, so time
// stands still and the delta is 0.
void World::AdvanceGameTime() {
    auto& t = time_;
    const double reached = t.time;
    if (t.timeScale > 0.0f) {
        int steps = 0;
        // Slow motion shortens the step: what the longer one left over, seconds the frames have
        // shown already, is stepped first in one step of its own, as shorter steps covering it
        // would take the clock back.
        if (t.fixedAccumulator > t.fixedDeltaTime) {
            // If the step is cut from 0.02 to 0.005 with 0.015 left over, one step of 0.015 brings
            // fixedTime up to the time already shown. It counts towards the limit of steps per
            // frame.
            FixedStep(t.fixedAccumulator);
            ++steps;
        }
        t.fixedAccumulator += t.unscaledDeltaTime * t.timeScale;
        for (; t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime; ++steps) {
            if (steps == settings_.maxFixedStepsPerFrame) {
                // Too far behind: the game slows down instead of spiralling, and this frame's game
                // time is what the physics covered, so that the two never drift apart.
                t.fixedAccumulator = 0.0;
                break;
            }
            FixedStep(t.fixedDeltaTime);
        }
    }
    // Puts the frame's clocks back after the steps wrote their own into them. Measured from
    // `reached`, the delta covers the steps and the change in the leftover together.
    t.time = t.fixedTime + t.fixedAccumulator;
    t.deltaTime = static_cast<float>(t.time - reached);
}

void World::FixedStep(double length) {
    auto& t = time_;
    // The caller's tolerance of 1e-9 runs a step that rounding left a hair short, so the length
    // can exceed what is left; the floor keeps the accumulator from going negative.
    t.fixedAccumulator = std::max(0.0, t.fixedAccumulator - length);
    t.fixedTime += length;
    // Inside a step the clocks are the step's.
    t.time = t.fixedTime;
    t.deltaTime = static_cast<float>(length);
    const auto step = static_cast<float>(length);
    FlushStarts();
    RunScripts(kHookFixedUpdate, [](Script& s) { s.FixedUpdate(); });
    ForEachSystem([step](WorldSystem& s) { s.BeforePhysicsStep(step); });
    ForEachSystem([step](WorldSystem& s) { s.PhysicsStep(step); });
    ForEachSystem([](WorldSystem& s) { s.AfterPhysicsStep(); });
}

void World::QueueStart(Script& script) {
    pendingStarts_.emplace_back(&script);
}

// Loops because a Start may queue more scripts; swapping the queue out keeps those additions away
// from the list being walked. A script that is not active and enabled at its turn leaves the queue
// unstarted.
void World::FlushStarts() {
    while (!pendingStarts_.empty()) {
        // The queue takes an emptied list with room in place of the one taken, every frame.
        Borrowed<std::vector<Ref<Script>>> batch(spareScriptLists_);
        std::swap(*batch, pendingStarts_);
        // Sorting reads through the handles, so dead ones must go first. One that dies during the
        // batch is caught in the loop.
        std::erase_if(*batch, [](const Ref<Script>& s) { return !s; });
        SortByExecutionOrder(*batch);
        for (auto& ref : *batch) {
            Script* script = ref.get();
            if (!script || script->started_ || !script->isActiveAndEnabled()) continue;
            // Set before the call, so that a script queued twice, or again from its own Start, is
            // started once.
            script->started_ = true;
            if (script->type().hooks != 0) ScriptStateChanged();
            script->Start();
        }
    }
}

template <class Hook>
void World::RunScripts(std::uint32_t hookBit, Hook&& hook) {
    // A change made by a hook is picked up at the next call, not under the loop below: newly added
    // scripts wait until then, while stopped ones are already skipped by the check in the loop.
    if (orderDirty_) RebuildOrder();
    const auto& list = *std::ranges::find(hookLists_, hookBit, &HookList::hook);
    for (const auto& [script, runnable] : list.scripts) {
        // Once a hook has changed some script's state, look at each script itself.
        if (orderDirty_ ? script->started_ && script->isActiveAndEnabled() : runnable) hook(*script);
    }
}

void World::RebuildOrder() {
    orderDirty_ = false;
    scriptOrder_.clear();
    for (Scene* scene : {&persistentScene_, activeScene_.get()}) {
        scene->ForEachRoot([&](const GameObject& root) { AddFrameScripts(root); });
    }
    // Being stable, it leaves scripts of equal order with the persistent scene's first, then in
    // hierarchy order, parents before children.
    std::ranges::stable_sort(scriptOrder_, {}, &OrderedScript::order);
    for (auto& list : hookLists_) {
        list.scripts.clear();
        for (const auto& entry : scriptOrder_) {
            Script& script = *entry.script;
            if (entry.hooks & list.hook)
                list.scripts.push_back({&script, script.started_ && script.isActiveAndEnabled()});
        }
    }
}

void World::AddFrameScripts(const GameObject& object) {
    if (object.transform().frameScripts_ == 0) return;
    for (const auto& component : object.components()) {
        const auto hooks = component->type().hooks;
        if (hooks == 0 || !component->control()->live) continue;
        scriptOrder_.push_back(
            {component->type().executionOrder, static_cast<Script*>(component.get()), hooks});
    }
    for (const auto& child : object.transform().children_) AddFrameScripts(*child);
}

void World::SyncLifecycle(GameObject& root) {
    SyncLifecycle(std::vector<GameObject*>{&root});
}

// Collects from all roots before sorting, so that execution order holds across the whole batch and
// not just within one root. Handles are used because a hook may destroy a component whose turn is
// still to come.
void World::SyncLifecycle(const std::vector<GameObject*>& roots) {
    // A list allocated afresh for every copy placed was a good share of building a level.
    Borrowed<std::vector<Ref<Component>>> components(spareComponentLists_);
    CollectComponentsBelow(roots, *components);
    SortByExecutionOrder(*components);
    for (auto& ref : *components) {
        if (auto* component = ref.get()) component->RefreshLifecycle();
    }
}

void World::QueueDestroy(Object& object) {
    // Keeps the control block and not the object: if the object is freed before its turn, `live`
    // is null and FreeDestroyed passes over it. Of an object queued twice, FreeNow skips the
    // second entry as already freeing.
    pendingDestroys_.push_back(object.control());
}

void World::FreeDestroyed() {
    // Everything destroyed in one frame goes together, so their hooks can still reach each other.
    while (!pendingDestroys_.empty()) {
        Borrowed<std::vector<Object*>> batch(spareObjectLists_);
        {
            // The queue takes an emptied list with room in place of the one taken.
            Borrowed<std::vector<std::shared_ptr<ObjectControl>>> queued(spareControlLists_);
            std::swap(*queued, pendingDestroys_);
            for (auto& control : *queued) {
                if (control->live) batch->push_back(control->live);
            }
        }
        FreeNow(*batch);
    }
}

void World::FreeNow(const std::vector<Object*>& objects) {
    // Held by handle: a hook may free any of them, or something else of the batch, at once. The
    // lists keep their room from one teardown to the next.
    Borrowed<std::vector<Ref<Object>>> batch(spareHandleLists_);
    Borrowed<std::vector<Ref<Component>>> components(spareComponentLists_);
    for (Object* object : objects) {
        if (!object || !object->control()->live || object->control()->freeing) continue;
        batch->emplace_back(object);
        // A child listed before its parent has its components collected twice, once for itself and
        // once through the parent; the exchanges below still run each hook once. A child listed
        // after its parent is already marked as freeing and is skipped above.
        MarkFreeing(*object, *components);
    }
    // The whole batch is disabled before its first OnDestroy, so a teardown hook meets no
    // component of the batch that still counts as enabled.
    for (auto& ref : *components) {
        Component* component = ref.get();
        if (!component) continue;
        routines_.StopOwnedBy(*component);
        if (std::exchange(component->enabledNow_, false)) component->OnDisable();
    }
    for (auto& ref : *components) {
        Component* component = ref.get();
        if (component && std::exchange(component->awoken_, false)) component->OnDestroy();
    }
    for (auto& ref : *batch) {
        if (Object* object = ref.get()) Unlink(*object);
    }
}

void World::MarkFreeing(Object& object, std::vector<Ref<Component>>& components) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) return MarkFreeing(*gameObject, components);
    object.control()->freeing = true;
    if (auto* component = dynamic_cast<Component*>(&object)) components.emplace_back(component);
}

void World::MarkFreeing(GameObject& object, std::vector<Ref<Component>>& components) {
    object.control()->freeing = true;
    for (auto& component : object.components_) {
        component->control()->freeing = true;
        components.emplace_back(component.get());
    }
    for (auto& child : object.transform().children_) MarkFreeing(*child, components);
}

void World::MarkFreed(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) return MarkFreed(*gameObject);
    object.control()->live = nullptr;
}

void World::MarkFreed(GameObject& object) {
    object.control()->live = nullptr;
    for (auto& component : object.components_) component->control()->live = nullptr;
    for (auto& child : object.transform().children_) MarkFreed(*child);
}

// Takes ownership from whoever holds the object: its game object, its parent, its scene or else
// the content. The handles of the whole subtree are cleared, but the memory waits in freed_, as a
// hook still on the stack or a script list may hold the raw pointer.
void World::Unlink(Object& object) {
    std::unique_ptr<Object> owned;
    auto* component = dynamic_cast<Component*>(&object);
    auto* gameObject = dynamic_cast<GameObject*>(&object);
    Transform* parent = gameObject ? gameObject->transform().parent() : nullptr;
    if (component) {
        owned = component->gameObject().RemoveComponent(*component);
    } else if (parent) {
        owned = parent->DetachChild(*gameObject);
    } else if (gameObject && gameObject->scene()) {
        owned = gameObject->scene()->RemoveRoot(*gameObject);
    } else {
        owned = content_->Take(object);
    }
    MarkFreed(object);
    if (owned) freed_.push_back(std::move(owned));
}

// `root` must be a root of its scene. A load tears down only the active scene, so the move is what
// keeps the object; one without a scene, or already kept, is left alone.
void World::KeepAcrossLoads(GameObject& root) {
    if (root.scene() == &persistentScene_ || !root.scene()) return;
    persistentScene_.AddRoot(root.scene()->RemoveRoot(root));
    root.SetScene(&persistentScene_);
}

void World::AdoptRoot(std::unique_ptr<GameObject> root) {
    GameObject& adopted = *root;
    activeScene_->AddRoot(std::move(root));
    adopted.SetScene(activeScene_.get());
    adopted.UpdateActiveInHierarchy();
}

void World::LoadScene(const std::string& resourcePath) {
    pendingScene_ = resourcePath.empty() ? "\n" : resourcePath;  // "\n" names the empty scene
    // Inside a frame the load waits for the frame's end, and a later request replaces an earlier
    // one.
    if (!inFrame_) LoadPendingScene();
}

// "Menu" becomes "\nMenu": the line break marks an empty scene, and LoadPendingScene takes the
// rest as its name.
void World::LoadEmptyScene(const std::string& name) {
    LoadScene(name.empty() ? std::string() : "\n" + name);
}

void World::LoadPendingScene() {
    if (pendingScene_.empty()) return;
    // Taken out first, so that a LoadScene from a hook during this load stands as a new request.
    const std::string request = std::exchange(pendingScene_, {});
    RunBootHooks();
    TearDown({activeScene_.get()});
    FreeDestroyed();
    const bool empty = request.front() == '\n';
    activeScene_ = std::make_unique<Scene>(empty ? request.substr(1) : request);
    if (empty) return;
    auto roots = content_->BuildScene(request);
    std::vector<GameObject*> added;
    for (auto& root : roots) {
        added.push_back(root.get());
        AdoptRoot(std::move(root));
    }
    // Runs once all roots are in the scene, so that the first lifecycle hooks can already find the
    // others.
    SyncLifecycle(added);
}

void World::TearDown(const std::vector<Scene*>& scenes) {
    std::vector<Object*> roots;
    for (Scene* scene : scenes) {
        for (auto* root : scene->GetRootGameObjects()) roots.push_back(root);
    }
    FreeNow(roots);
}

// Gathers first and visits afterwards, as a visit may change the hierarchy or destroy a script
// further down the list; handles that have gone null are skipped.
void World::ForEachWokenScript(bool includeInactive, const std::function<void(Script&)>& visit) {
    std::vector<Ref<Script>> scripts;
    for (Scene* scene : {&persistentScene_, activeScene_.get()}) {
        for (auto* root : scene->GetRootGameObjects()) {
            root->VisitSubtree(includeInactive, [&](const GameObject& object) {
                for (auto* script : object.GetComponents<Script>()) {
                    if (script->awoken_) scripts.emplace_back(script);
                }
                return true;
            });
        }
    }
    SortByExecutionOrder(scripts);
    for (auto& script : scripts) {
        if (script) visit(*script);
    }
}

void World::SetPaused(bool paused) {
    ForEachWokenScript(false, [paused](Script& s) { s.OnApplicationPause(paused); });
    // After the hooks, so that what they wrote to the prefs is flushed too.
    if (paused) prefs_->Flush();
}

void World::Shutdown() {
    if (std::exchange(shutDown_, true)) return;
    // Every quit hook runs before any teardown hook, also on objects that are inactive now.
    quitting_ = true;
    ForEachWokenScript(true, [](Script& s) { s.OnApplicationQuit(); });
    prefs_->Flush();
    TearDown({activeScene_.get(), &persistentScene_});
    FreeDestroyed();
    freed_.clear();
    // Flushed again for what the OnDisable and OnDestroy hooks wrote during the teardown.
    prefs_->Flush();
}

}  // namespace engine
