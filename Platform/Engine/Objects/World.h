#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Routines.h"
#include "Engine/Objects/Scene.h"

namespace engine {

class Component;
class GameObject;
class Object;
class PrefsStore;
class Script;
class Transform;

struct WorldSettings {
    std::filesystem::path dataDir;                     // where the player's data lives
    std::vector<std::filesystem::path> resourceRoots;  // searched in order; empty: the game's own
    std::uint32_t seed = 0;
    int screenWidth = 1242;
    int screenHeight = 2688;
    int maxFixedStepsPerFrame = 8;
    float maxDeltaTime = 1.0f / 3.0f;  // a longer frame counts as this long
    bool runBootHooks = true;          // off for tests of the engine alone
};

// A service that the frame drives at fixed points (physics, tweens, touch input, web requests).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void Input() {}
    virtual void BeforePhysicsStep(float /*step*/) {}
    virtual void PhysicsStep(float /*step*/) {}
    virtual void AfterPhysicsStep() {}
    virtual void AfterRoutines() {}
    virtual void AfterLateUpdate() {}
    virtual void EndOfFrame() {}
    virtual void Render() {}
};

// What the world takes from the content room, which stands above the object model: scenes built
// from their resource files, deep copies of live objects, and the owner of the objects outside
// every scene (assets and templates). The content room registers how one is made.
class WorldContent {
public:
    using Maker = std::unique_ptr<WorldContent> (*)(std::vector<std::filesystem::path> resourceRoots);

    virtual ~WorldContent() = default;
    // The scene's root objects, outside every scene; none (after an error line) when it can't be read.
    virtual std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& resourcePath) = 0;
    // A deep copy; references into the copied objects point at their copies.
    virtual std::unique_ptr<GameObject> Clone(const GameObject& original) = 0;
    // Takes a destroyed object out of the content's keeping; none when it does not hold it.
    virtual std::unique_ptr<Object> Take(const Object& object) = 0;
};

// The running engine: scenes, time, the frame, routines, systems, resources and the preference
// store. One world is current at a time; the static facades (Time, Resources, PlayerPrefs ...) use it.
class World {
public:
    explicit World(WorldSettings settings);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();
    const WorldSettings& settings() const { return settings_; }

    // Runs once per world before its first scene loads, in registration order (unless the settings say not).
    static void AddBootHook(std::function<void()> hook);
    // How every world makes its content; the content room sets it once, at start-up.
    static void SetContentMaker(WorldContent::Maker maker);

    // One frame after `realDeltaSeconds` of real time.
    void Frame(double realDeltaSeconds);
    bool inFrame() const { return inFrame_; }

    // Replaces the active scene (now, or at the end of the frame when called during one).
    void LoadScene(const std::string& resourcePath);
    void LoadEmptyScene(const std::string& name);
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return persistentScene_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool quitting() const { return quitting_; }
    // Runs the quit hooks, saves the store and tears the scenes down; the destructor does it too.
    void Shutdown();
    void SetPaused(bool paused);

    template <class S>
    S& System() {
        auto& slot = systems_[typeid(S)];
        if (!slot) {
            slot = std::make_unique<S>();
            systemOrder_.push_back(slot.get());
        }
        return static_cast<S&>(*slot);
    }

    Routines& routines() { return routines_; }
    PrefsStore& prefs() { return *prefs_; }
    WorldContent& content() { return *content_; }

    struct TimeState {
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        double fixedAccumulator = 0;
        std::uint64_t frameCount = 0;
    };
    TimeState& time() { return time_; }

    // The lifecycle, for the object model.
    // Runs the creation, enable and disable hooks that the subtree's state calls for, in execution order.
    void SyncLifecycle(GameObject& root);
    void SyncLifecycle(const std::vector<GameObject*>& roots);
    void QueueStart(Script& script);
    void QueueDestroy(Object& object);
    // Runs the disable hooks and then the destroy hooks of everything at and below `objects`, while
    // all of it is still whole, then frees it: every handle reads absent from then on. The memory
    // is kept until the end of the frame, since a caller may still hold one of them by reference.
    void FreeNow(const std::vector<Object*>& objects);
    void HierarchyChanged() { orderDirty_ = true; }
    // A script with a per-frame hook started, or was enabled or disabled.
    void ScriptStateChanged() { orderDirty_ = true; }
    void KeepAcrossLoads(GameObject& root);
    // Takes a detached object as the last root of the active scene; the caller syncs the lifecycle.
    void AdoptRoot(std::unique_ptr<GameObject> root);
    // Where a new root object goes: the active scene.
    Scene& sceneForNewObjects() { return *activeScene_; }
    // Watched transforms that moved since their watcher last took them (see Transform::AddWatch).
    std::vector<Ref<Transform>>& movedTransforms() { return movedTransforms_; }

private:
    void RunBootHooks();
    // This frame's game time: the fixed steps it asks for, then the clocks the rest of the frame reads.
    void AdvanceGameTime();
    void FixedStep(double length);
    void FlushStarts();
    template <class Hook>
    void RunScripts(std::uint32_t hookBit, Hook&& hook);
    void RebuildOrder();
    // Adds the scripts with a per-frame hook at and below `object` to the order, depth first.
    void AddFrameScripts(const GameObject& object);
    void FreeDestroyed();
    // Marks everything at and below `object` as being freed and adds its components to
    // `components`, depth first.
    static void MarkFreeing(Object& object, std::vector<Ref<Component>>& components);
    static void MarkFreeing(GameObject& object, std::vector<Ref<Component>>& components);
    // Makes the handles of everything at and below `object` read absent.
    static void MarkFreed(Object& object);
    static void MarkFreed(GameObject& object);
    // Takes the object out of its parent, scene or the resource cache and makes its handles absent.
    void Unlink(Object& object);
    void TearDown(const std::vector<Scene*>& scenes);
    void LoadPendingScene();
    // Woken scripts in execution order; those on inactive objects only when asked.
    void ForEachWokenScript(bool includeInactive, const std::function<void(Script&)>& visit);
    template <class Phase>
    void ForEachSystem(Phase&& phase) {
        // By index: a system may make another one (System<T>() on first use) during its phase.
        for (size_t i = 0; i < systemOrder_.size(); ++i) phase(*systemOrder_[i]);
    }

    WorldSettings settings_;
    TimeState time_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<WorldContent> content_;
    std::unique_ptr<Scene> activeScene_;
    Scene persistentScene_{"DontDestroyOnLoad"};
    std::string pendingScene_;
    Routines routines_;
    std::map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systemOrder_;

    struct OrderedScript {
        int order;
        Script* script;
        std::uint32_t hooks;
    };
    std::vector<OrderedScript> scriptOrder_;
    // For each per-frame hook, the scripts that override it, in execution order, and whether each
    // was started and enabled when the list was made: a walk reaches a script only to call it
    // while nothing has changed. A script freed meanwhile stays allocated until the end of the
    // frame, disabled, and every free or change of state makes the lists again.
    struct HookEntry {
        Script* script;
        bool runnable;
    };
    struct HookList {
        std::uint32_t hook;
        std::vector<HookEntry> scripts;
    };
    std::array<HookList, 3> hookLists_{{{kHookFixedUpdate, {}}, {kHookUpdate, {}}, {kHookLateUpdate, {}}}};
    bool orderDirty_ = true;
    std::vector<Ref<Script>> pendingStarts_;
    std::vector<std::shared_ptr<ObjectControl>> pendingDestroys_;
    std::vector<std::unique_ptr<Object>> freed_;  // released at the end of the frame
    // Emptied working lists that keep their room for the next lifecycle sync, start or teardown
    // (a hook may place copies or free objects and so need one while another is in use: each use
    // takes one of its own).
    std::vector<std::vector<Ref<Component>>> spareComponentLists_;
    std::vector<std::vector<Ref<Script>>> spareScriptLists_;
    std::vector<std::vector<Ref<Object>>> spareHandleLists_;
    std::vector<std::vector<Object*>> spareObjectLists_;
    std::vector<std::vector<std::shared_ptr<ObjectControl>>> spareControlLists_;
    std::vector<Ref<Transform>> movedTransforms_;

    bool booted_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool shutDown_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
