/*
 * Exercises the life of scripts and objects, from waking through frames to teardown, by having
 * probe scripts write a line to a shared hook log. A test builds objects or instantiates a
 * template in a TestWorld, advances frames and compares the log with the expected lines. The log
 * is cleared between steps, so that a comparison covers one phase. Ref handles complement it by
 * showing whether an object still reads as present at a given moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Scene.h"
#include "Engine/Objects/Script.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Store/PlayerPrefs.h"
#include "Engine/Store/PrefsStore.h"
#include "Platform/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookLog;
using ::testing::IsEmpty;
using testing::PathOf;
using testing::TestWorld;
using ::testing::UnorderedElementsAre;
using Lines = std::vector<std::string>;

// The path is turned into text while the hook runs, so a line shows the parents and name of that
// moment and stays readable after the object is freed.
void Note(const std::string& hook, const Component& component) {
    HookLog().push_back(hook + " " + PathOf(component.gameObject()));
}

// Logs each hook as "<Hook> <path of its object>".
class LifecycleProbe : public Script {
public:
    void Start() override { Note("Start", *this); }
    void Update() override { Note("Update", *this); }
    void LateUpdate() override { Note("LateUpdate", *this); }

protected:
    void Awake() override { Note("Awake", *this); }
    void OnEnable() override { Note("OnEnable", *this); }
    void OnDisable() override { Note("OnDisable", *this); }
    void OnDestroy() override { Note("OnDestroy", *this); }
};
ENGINE_COMPONENT(LifecycleProbe, 0)

// Logs "<Hook> <order> <path>" so that a run shows both orderings at once.
template <int Order>
class OrderProbe : public Script {
public:
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }

protected:
    void Awake() override { Log("Awake"); }

private:
    void Log(const std::string& hook) {
        // The order number tells apart several probes on one object: B in the ordered template
        // carries three, with -20, -14 and 0.
        HookLog().push_back(hook + " " + std::to_string(Order) + " " + PathOf(gameObject()));
    }
};
using OrderProbeM20 = OrderProbe<-20>;
using OrderProbeM15 = OrderProbe<-15>;
using OrderProbeM14 = OrderProbe<-14>;
using OrderProbeM10 = OrderProbe<-10>;
using OrderProbeM1 = OrderProbe<-1>;
using OrderProbeP0 = OrderProbe<0>;
// Each number here has to agree with the template argument of its probe, since the log prints
// Order and the tests compare the sequence of hooks with it.
ENGINE_COMPONENT(OrderProbeM20, -20)
ENGINE_COMPONENT(OrderProbeM15, -15)
ENGINE_COMPONENT(OrderProbeM14, -14)
ENGINE_COMPONENT(OrderProbeM10, -10)
ENGINE_COMPONENT(OrderProbeM1, -1)
ENGINE_COMPONENT(OrderProbeP0, 0)

// The components of Lifecycle/Ordered, by execution order and then hierarchy order.
struct Placed {
    int order;
    std::string below;  // path under the template's root
};
// Entries with the same order must stay adjacent, because InExecutionOrder takes each run of equal
// numbers as one group. Within a run they are listed depth first, so /A/A1 comes before /B.
const std::vector<Placed> kOrderedTemplate = {
    {-20, ""},   {-20, "/A/A1"}, {-20, "/B"}, {-15, "/A"}, {-14, "/B"},
    {-10, "/A"}, {-1, "/A/A1"},  {0, ""},     {0, "/B"},
};

// The lines one hook gives for copies of Lifecycle/Ordered under the given roots, in scene order:
// each execution-order number in turn, and within it every root's subtree depth first.
Lines InExecutionOrder(const std::string& hook, const std::vector<std::string>& roots) {
    Lines lines;
    for (size_t group = 0; group < kOrderedTemplate.size();) {
        size_t end = group;
        // Finds the end of the run that shares one order. For the first group end stops at 3, so
        // with roots Root and Second the lines are Root, Root/A/A1, Root/B, then the same three
        // under Second, before anything of order -15.
        while (end < kOrderedTemplate.size() && kOrderedTemplate[end].order == kOrderedTemplate[group].order)
            ++end;
        for (const auto& root : roots) {
            for (size_t i = group; i < end; ++i) {
                const auto& placed = kOrderedTemplate[i];
                lines.push_back(hook + " " + std::to_string(placed.order) + " " + root + placed.below);
            }
        }
        group = end;
    }
    return lines;
}

Lines Only(const std::string& hook) {
    Lines kept;
    for (const auto& line : HookLog()) {
        // The trailing space makes the whole hook name match, not just its beginning. The kept
        // lines stay in log order, but their position relative to other hooks is lost.
        if (line.starts_with(hook + " ")) kept.push_back(line);
    }
    return kept;
}

TEST(EngineLifecycle, OneInstantiationAwakesInExecutionOrderThenHierarchyBeforeAnyStart) {
    TestWorld world;
    Object::Instantiate(*Resources::Load<GameObject>("Lifecycle/Ordered"));
    // No frame has run yet, so these lines come from within Instantiate itself.
    EXPECT_EQ(HookLog(), InExecutionOrder("Awake", {"Root"}));

    HookLog().clear();
    world.Frames(1);
    // All Start lines are expected before the first Update line, even where an Update has a lower
    // order number than some Start.
    Lines expected = InExecutionOrder("Start", {"Root"});
    for (const auto& line : InExecutionOrder("Update", {"Root"})) expected.push_back(line);
    EXPECT_EQ(HookLog(), expected);
}

TEST(EngineLifecycle, UpdatesRunByExecutionOrderThenHierarchyAcrossRootsInSceneOrder) {
    TestWorld world;
    const auto& original = *Resources::Load<GameObject>("Lifecycle/Ordered");
    Object::Instantiate(original);
    GameObject& second = Object::Instantiate(original);
    // Without a new name both copies would log the same paths and their order could not be told.
    second.SetName("Second");
    // This frame uses up the Start hooks, leaving only Update lines to compare in the next one.
    world.Frames(1);

    HookLog().clear();
    world.Frames(1);
    EXPECT_EQ(HookLog(), InExecutionOrder("Update", {"Root", "Second"}));

    // Moving the second root to the front swaps the roots inside each order group. The groups
    // themselves stay put: Root at -20 still updates before Second at -15.
    second.transform().SetSiblingIndex(0);
    HookLog().clear();
    world.Frames(1);
    EXPECT_EQ(HookLog(), InExecutionOrder("Update", {"Second", "Root"}));
}

// The frame finds a script with a per-frame hook wherever it is moved, added or taken away.
TEST(EngineLifecycle, UpdatesFollowScriptsAsTheHierarchyChanges) {
    TestWorld world;
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    GameObject& deep =
        GameObject::Create("Deep", &GameObject::Create("Mid", &second.transform()).transform());
    GameObject& mover = GameObject::Create("Mover", &first.transform());
    auto& moved = mover.AddComponent<OrderProbeP0>();
    world.Frames(1);

    // The move has to come before First is destroyed, since Mover is still its child and would be
    // freed with it.
    mover.transform().SetParent(&deep.transform());
    Object::DestroyImmediate(&first);
    HookLog().clear();
    world.Frames(1);
    EXPECT_THAT(HookLog(), ElementsAre("Update 0 Second/Mid/Deep/Mover"));

    deep.AddComponent<OrderProbeM20>();
    Object::DestroyImmediate(&moved);
    HookLog().clear();
    // Two frames must give exactly two lines: one Update per frame from the new probe and none
    // from the removed one. The new probe's Start also falls in here, which is why only Update
    // lines are compared.
    world.Frames(2);
    EXPECT_THAT(Only("Update"), ElementsAre("Update -20 Second/Mid/Deep", "Update -20 Second/Mid/Deep"));
}

TEST(EngineLifecycle, StartsOfOneFrameRunInExecutionOrderWhateverOrderTheyWereAdded) {
    TestWorld world;
    GameObject::Create("Late").AddComponent<OrderProbeP0>();
    GameObject::Create("Early").AddComponent<OrderProbeM20>();
    // Drops the Awake lines, which AddComponent already logged in creation order.
    HookLog().clear();
    world.Frames(1);
    EXPECT_THAT(HookLog(),
                ElementsAre("Start -20 Early", "Start 0 Late", "Update -20 Early", "Update 0 Late"));
}

// When the hooks of a new component run: at once when it is live, otherwise when it becomes so;
// either way Start comes in the next frame, before its first Update.
struct HookTimingCase {
    // One way for a component to come alive. atOnce lists the hooks that creation itself must log,
    // and onWake those logged by the wake call before another frame runs.
    const char* name;
    std::function<GameObject&()> create;  // makes "Probe" with a LifecycleProbe
    Lines atOnce;
    std::function<void(GameObject&)> wake;  // none: live from the start
    Lines onWake;
};

GameObject& InstantiateTemplate(const char* path) {
    return Object::Instantiate(*Resources::Load<GameObject>(path));
}

const HookTimingCase kHookTimingCases[] = {
    {"AddComponentOnActiveObject",
     []() -> GameObject& {
         auto& object = GameObject::Create("Probe");
         object.AddComponent<LifecycleProbe>();
         return object;
     },
     {"Awake Probe", "OnEnable Probe"},
     {},
     {}},
    {"AddComponentOnInactiveObject",
     []() -> GameObject& {
         auto& object = GameObject::Create("Probe");
         // Deactivating before the component is added is what keeps Awake and OnEnable back; the
         // other way round they would run inside AddComponent.
         object.SetActive(false);
         object.AddComponent<LifecycleProbe>();
         return object;
     },
     {},
     [](GameObject& object) { object.SetActive(true); },
     {"Awake Probe", "OnEnable Probe"}},
    {"UnderInactiveParent",
     []() -> GameObject& {
         auto& parent = GameObject::Create("Parent");
         parent.SetActive(false);
         // The probe's own object stays active here and only its parent is not, so waking it means
         // activating the parent.
         auto& object = GameObject::Create("Probe", &parent.transform());
         object.AddComponent<LifecycleProbe>();
         return object;
     },
     {},
     [](GameObject& object) { object.transform().parent()->gameObject().SetActive(true); },
     {"Awake Parent/Probe", "OnEnable Parent/Probe"}},
    {"TemplateInstantiatedInactive",
     []() -> GameObject& { return InstantiateTemplate("Lifecycle/Inactive"); },
     {},
     [](GameObject& object) { object.SetActive(true); },
     {"Awake Probe", "OnEnable Probe"}},
    {"DisabledComponentAwakesButStartsOnlyOnceEnabled",
     []() -> GameObject& { return InstantiateTemplate("Lifecycle/Disabled"); },
     {"Awake Probe"},
     [](GameObject& object) { object.GetComponent<LifecycleProbe>()->SetEnabled(true); },
     {"OnEnable Probe"}},
};

class EngineHookTiming : public ::testing::TestWithParam<HookTimingCase> {};

TEST_P(EngineHookTiming, AwakeWhenLiveAndStartBeforeTheFirstUpdate) {
    const auto& c = GetParam();
    TestWorld world;
    GameObject& object = c.create();
    const std::string path = PathOf(object);
    EXPECT_EQ(HookLog(), c.atOnce);

    if (c.wake) {
        HookLog().clear();
        // Frames pass before the wake call to show that a dormant probe gets no Start, Update or
        // LateUpdate. This also holds for the disabled component, although it has already had its
        // Awake.
        world.Frames(2);
        EXPECT_THAT(HookLog(), IsEmpty()) << "no frame hooks while dormant";
        c.wake(object);
        EXPECT_EQ(HookLog(), c.onWake);
    }
    HookLog().clear();
    world.Frames(2);
    // Start appears once over two frames, so the second frame holds only Update and LateUpdate.
    EXPECT_EQ(HookLog(), (Lines{"Start " + path, "Update " + path, "LateUpdate " + path, "Update " + path,
                                "LateUpdate " + path}));
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineHookTiming, ::testing::ValuesIn(kHookTimingCases), testing::CaseName());

// Spawns Lifecycle/Probe once, from the phase it is told.
class Spawner : public Script {
public:
    enum class Phase { FixedUpdate, Update, Routine, LateUpdate };
    Phase phase = Phase::Update;

    void Start() override {
        // The routine phase has no hook of its own, so a call with zero delay is scheduled from
        // Start.
        if (phase == Phase::Routine) Invoke(0.0f, [this] { Spawn(Phase::Routine); });
    }
    void FixedUpdate() override { Spawn(Phase::FixedUpdate); }
    void Update() override { Spawn(Phase::Update); }
    void LateUpdate() override { Spawn(Phase::LateUpdate); }

private:
    void Spawn(Phase now) {
        // Each hook reports its own phase on every frame; only the first report that matches the
        // chosen phase spawns, so one probe is made however many frames follow.
        if (now != phase || spawned_) return;
        spawned_ = true;
        InstantiateTemplate("Lifecycle/Probe");
    }
    bool spawned_ = false;
};

TEST(EngineLifecycle, ObjectsMadeMidFrameStartBeforeTheirFirstUpdate) {
    for (auto phase : {Spawner::Phase::FixedUpdate, Spawner::Phase::Update, Spawner::Phase::Routine,
                       Spawner::Phase::LateUpdate}) {
        SCOPED_TRACE(static_cast<int>(phase));
        TestWorld world;
        GameObject::Create("Spawner").AddComponent<Spawner>().phase = phase;
        world.Frames(4, 0.02);  // one fixed step per frame

        // Guards the three-line slice below, and leaves room for at least two Updates after it.
        // The spawner logs nothing itself, so the first line must be the probe's Awake.
        ASSERT_GE(HookLog().size(), 5u);
        EXPECT_THAT(Lines(HookLog().begin(), HookLog().begin() + 3),
                    ElementsAre("Awake Probe", "OnEnable Probe", "Start Probe"));
        EXPECT_EQ(std::ranges::count(HookLog(), "Start Probe"), 1);
        // A lower bound, because the spawning phase decides whether the first Update still falls
        // in that same frame.
        EXPECT_GE(std::ranges::count(HookLog(), "Update Probe"), 2);
    }
}

// Destroys the object or component it is given from its Update, once, logging "killed" after the call.
class Killer : public Script {
public:
    std::function<void()> kill;
    void Update() override {
        if (!kill) return;
        // The member is emptied before the callable runs, so later Updates return early and the
        // kill happens once.
        std::exchange(kill, {})();
        HookLog().push_back("killed");
    }
};

// Target (probe) with Target/Child (probe), then a killer that acts after their Update.
struct DestroyScene {
    // Handles rather than pointers, because the tests ask about these objects after they have been
    // freed.
    Ref<GameObject> target, child;
    Ref<LifecycleProbe> targetProbe, childProbe;
    Ref<Killer> killer;

    DestroyScene() {
        auto& root = GameObject::Create("Target");
        targetProbe = &root.AddComponent<LifecycleProbe>();
        auto& below = GameObject::Create("Child", &root.transform());
        childProbe = &below.AddComponent<LifecycleProbe>();
        target = &root;
        child = &below;
        // Created last, so that scene order puts its Update after those of Target and Child.
        killer = &GameObject::Create("Killer").AddComponent<Killer>();
    }
    // Which handles read as present: target, its probe, child, its probe.
    std::vector<bool> Present() const {
        // The expected lists in the destroy cases rely on this order: {true, false, true, true}
        // means that only the target's probe is gone.
        return {bool(target), bool(targetProbe), bool(child), bool(childProbe)};
    }
};

struct DestroyCase {
    const char* name;
    std::function<void(DestroyScene&)> kill;
    // Read inside the killer's Update, straight after the destroy call, whereas presentAfterFrame
    // is read once that frame has finished.
    std::vector<bool> presentAfterKill;
    Lines frame;  // what the frame of the kill logs after the Updates
    std::vector<bool> presentAfterFrame;
};

// The place of "killed" separates the two kinds of destruction. A deferred one logs it first, then
// the remaining LateUpdates and the teardown hooks; an immediate one runs the teardown inside the
// call, so "killed" comes last and no LateUpdate follows. In both, OnDisable reaches the whole
// subtree before the first OnDestroy.
const DestroyCase kDestroyCases[] = {
    {"DestroyKeepsItWholeUntilTheEndOfTheFrame",
     [](DestroyScene& s) { Object::Destroy(s.target.get()); },
     {true, true, true, true},
     {"killed", "LateUpdate Target", "LateUpdate Target/Child", "OnDisable Target", "OnDisable Target/Child",
      "OnDestroy Target", "OnDestroy Target/Child"},
     {false, false, false, false}},
    {"DestroyImmediateFreesNow",
     [](DestroyScene& s) { Object::DestroyImmediate(s.target.get()); },
     {false, false, false, false},
     {"OnDisable Target", "OnDisable Target/Child", "OnDestroy Target", "OnDestroy Target/Child", "killed"},
     {false, false, false, false}},
    {"DestroyComponentAlone",
     [](DestroyScene& s) { Object::Destroy(s.targetProbe.get()); },
     {true, true, true, true},
     {"killed", "LateUpdate Target", "LateUpdate Target/Child", "OnDisable Target", "OnDestroy Target"},
     {true, false, true, true}},
    {"DestroyChild",
     [](DestroyScene& s) { Object::Destroy(s.child.get()); },
     {true, true, true, true},
     {"killed", "LateUpdate Target", "LateUpdate Target/Child", "OnDisable Target/Child",
      "OnDestroy Target/Child"},
     {true, true, false, false}},
};

class EngineDestroy : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(EngineDestroy, HandlesReadAbsentOnceFreedAndHooksRunWhenFreed) {
    const auto& c = GetParam();
    TestWorld world;
    DestroyScene scene;
    // Gets Start out of the way while the killer still has nothing to do.
    world.Frames(1);
    std::vector<bool> presentAfterKill;
    scene.killer->kill = [&] {
        c.kill(scene);
        presentAfterKill = scene.Present();
    };

    HookLog().clear();
    world.Frames(1);
    EXPECT_EQ(presentAfterKill, c.presentAfterKill);
    Lines expected = {"Update Target", "Update Target/Child"};
    expected.insert(expected.end(), c.frame.begin(), c.frame.end());
    EXPECT_EQ(HookLog(), expected);
    EXPECT_EQ(scene.Present(), c.presentAfterFrame);

    HookLog().clear();
    world.Frames(1);
    // Teardown hooks must not run a second time in the frame after the kill.
    for (const auto& line : HookLog()) EXPECT_FALSE(line.starts_with("On")) << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineDestroy, ::testing::ValuesIn(kDestroyCases), testing::CaseName());

// From its teardown hooks, notes what of its subtree it can still reach.
class ReachProbe : public Script {
public:
    Ref<GameObject> sibling;  // another root, destroyed in the same frame

protected:
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) {
        const Ref<Transform> own = &transform();
        const Ref<LifecycleProbe> mate = GetComponent<LifecycleProbe>();
        const auto* child = transform().Find("Child");
        // Find may come back with nothing, so the lookup below the child is made only when there
        // is one; the line then reports below=0 instead of failing.
        const auto* below = child ? child->gameObject().GetComponent<LifecycleProbe>() : nullptr;
        HookLog().push_back(
            hook + " reaches own=" + std::to_string(bool(own)) + " mate=" + std::to_string(bool(mate)) +
            " child=" + std::to_string(child != nullptr) + " below=" + std::to_string(below != nullptr) +
            " sibling=" + std::to_string(bool(sibling)));
    }
};

TEST(EngineDestroy, TeardownHooksReachTheWholeSubtreeThenEveryHandleReadsAbsent) {
    const std::pair<const char*, std::function<void(TestWorld&, GameObject&)>> ways[] = {
        {"Destroy",
         [](TestWorld& world, GameObject& root) {
             // The sibling is queued before the root, so sibling=1 in the root's hooks shows that
             // an earlier entry of the same frame is not yet absent when later ones are torn down.
             Object::Destroy(root.GetComponent<ReachProbe>()->sibling.get());
             Object::Destroy(&root);
             EXPECT_TRUE(root.GetComponent<ReachProbe>()) << "whole until the frame ends";
             world.Frames(1);
         }},
        {"DestroyImmediate", [](TestWorld&, GameObject& root) { Object::DestroyImmediate(&root); }},
        {"SceneLoad", [](TestWorld& world, GameObject&) { world.world().LoadEmptyScene("Next"); }},
        {"Quit", [](TestWorld& world, GameObject&) { world.world().Shutdown(); }},
    };
    for (const auto& [name, teardown] : ways) {
        SCOPED_TRACE(name);
        // A fresh world for each way, since two of them end or replace the scene that the objects
        // live in.
        TestWorld world;
        auto& root = GameObject::Create("Root");
        Ref<ReachProbe> probe = &root.AddComponent<ReachProbe>();
        root.AddComponent<LifecycleProbe>();
        Ref<GameObject> child = &GameObject::Create("Child", &root.transform());
        child->AddComponent<LifecycleProbe>();
        probe->sibling = &GameObject::Create("Sibling");
        world.Frames(1);

        teardown(world, root);
        EXPECT_FALSE(probe || child);
        // The lines are gathered hook by hook, so this checks the order within OnDisable and
        // within OnDestroy, not how the two interleave.
        Lines seen = Only("OnDisable");
        for (const auto& line : Only("OnDestroy")) seen.push_back(line);
        EXPECT_THAT(seen, ElementsAre("OnDisable reaches own=1 mate=1 child=1 below=1 sibling=1",
                                      "OnDisable Root", "OnDisable Root/Child",
                                      "OnDestroy reaches own=1 mate=1 child=1 below=1 sibling=1",
                                      "OnDestroy Root", "OnDestroy Root/Child"));
    }
}

TEST(EngineDestroy, AHandleKeepsItsIdentityAfterItsObjectIsFreed) {
    TestWorld world;
    auto& object = GameObject::Create("Held");
    const Ref<GameObject> held = &object;
    const Ref<Component> asComponent = &object.transform();
    std::unordered_set<Ref<GameObject>> set{held, Ref<GameObject>(&GameObject::Create("Other"))};
    Object::DestroyImmediate(&object);

    EXPECT_FALSE(held);
    EXPECT_EQ(held, Ref<GameObject>(held)) << "a copy names the same object";
    EXPECT_NE(held, Ref<GameObject>()) << "and is not the empty handle";
    EXPECT_EQ(Ref<Component>(asComponent), asComponent);
    // Lookup and erasure must still work after the object is freed, so neither the hash nor
    // equality between handles may depend on whether the object is present.
    EXPECT_TRUE(set.contains(held));
    EXPECT_EQ(set.erase(held), 1u);
    EXPECT_EQ(set.size(), 1u);
    // Comparison with nullptr asks about presence, while comparison with an empty handle asks
    // about identity; for a freed object the first is true and the second is not.
    EXPECT_TRUE(held == nullptr) << "it reads absent";
}

TEST(EngineDestroy, DelayedDestroyWaitsForThatMuchGameTime) {
    TestWorld world;
    DestroyScene scene;
    Object::Destroy(scene.target.get(), 0.5f);
    world.Frames(29);  // 0.48 s
    EXPECT_TRUE(scene.target && scene.childProbe);
    EXPECT_THAT(Only("OnDestroy"), IsEmpty());

    // Brings the total to 32 frames, about 0.53 s, which is past the delay of 0.5 s.
    world.Frames(3);
    EXPECT_FALSE(scene.target || scene.childProbe);
    EXPECT_THAT(Only("OnDestroy"), ElementsAre("OnDestroy Target", "OnDestroy Target/Child"));
}

// Frees another object from its own OnDestroy.
class TakesAlong : public Script {
public:
    Ref<GameObject> other;

protected:
    void OnDestroy() override { DestroyImmediate(other.get()); }
};

TEST(EngineDestroy, SceneLoadSurvivesARootThatFreesALaterRoot) {
    TestWorld world;
    auto& first = GameObject::Create("First");
    auto& later = GameObject::Create("Later");
    later.AddComponent<LifecycleProbe>();
    first.AddComponent<TakesAlong>().other = &later;
    world.Frames(1);

    HookLog().clear();
    world.world().LoadEmptyScene("Next");
    // Loading frees First, whose OnDestroy frees Later while the old roots are still being taken
    // down. Later must then log its hooks once, not again when its own turn comes.
    EXPECT_THAT(HookLog(), ElementsAre("OnDisable Later", "OnDestroy Later"));
    EXPECT_EQ(world.world().activeScene().rootCount(), 0u);
}

TEST(EngineDestroy, TransformIsRefusedAndStaysPresent) {
    TestWorld world;
    LogCapture log;
    auto& object = GameObject::Create("Object");
    Object::Destroy(&object.transform());
    EXPECT_EQ(object.GetComponent<Transform>(), &object.transform());
    Object::DestroyImmediate(&object.transform());
    // A deferred destroy would take effect at the end of a frame, so one has to pass before the
    // transform can be said to have stayed.
    world.Frames(1);
    EXPECT_EQ(object.GetComponent<Transform>(), &object.transform());
    EXPECT_EQ(log.Count("A transform cannot be destroyed without its object"), 2u);
}

// Adds a probe to its own object while that object is being freed.
class AddsWhileFreed : public Script {
protected:
    void OnDestroy() override { gameObject().AddComponent<LifecycleProbe>(); }
};

TEST(EngineDestroy, ComponentAddedToADestroyedObjectNeverWakes) {
    TestWorld world;
    GameObject::Create("Doomed").AddComponent<AddsWhileFreed>();
    Object::DestroyImmediate(world.world().activeScene().GetRootGameObjects().front());
    // The late probe gets no Awake or OnEnable, and so no OnDisable or OnDestroy either.
    EXPECT_THAT(HookLog(), IsEmpty());
}

// Keeps the first of its kind; a later copy removes its whole object while it wakes.
class LifecycleSingleton : public Script {
protected:
    void Awake() override {
        // The static handle outlives a test's world. Once the object it names is freed it reads
        // absent, so the first copy in the next world takes its place instead of counting as a
        // duplicate.
        if (instance_ && instance_.get() != this) {
            HookLog().push_back("duplicate removes itself");
            DestroyImmediate(&gameObject());
            // Leaves instance_ on the first copy and avoids touching this object after it has been
            // destroyed.
            return;
        }
        instance_ = this;
    }

private:
    static inline Ref<LifecycleSingleton> instance_;
};
// The low order makes this Awake run before those of the probes, which have order 0, so a
// duplicate is gone before anything else on it wakes.
ENGINE_COMPONENT(LifecycleSingleton, -20)

TEST(EngineLifecycle, DuplicateThatDestroysItselfInAwakeLeavesNothingRunning) {
    TestWorld world;
    const auto& manager = *Resources::Load<GameObject>("Lifecycle/Singleton");
    Object::Instantiate(manager);
    world.Frames(1);

    HookLog().clear();
    Object::Instantiate(manager);  // the copy reads as destroyed before this returns
    // The probes on the removed copy log nothing at all: they never woke, so they have no teardown
    // hooks to run.
    EXPECT_THAT(HookLog(), ElementsAre("duplicate removes itself"));
    EXPECT_EQ(world.world().activeScene().rootCount(), 1u);

    HookLog().clear();
    world.Frames(1);
    EXPECT_THAT(HookLog(), ElementsAre("Update Manager", "Update Manager/Panel", "LateUpdate Manager",
                                       "LateUpdate Manager/Panel"));
}

TEST(EngineLifecycle, DuplicateInTheSameSceneLoadRemovesOnlyItself) {
    TestWorld world;
    world.world().LoadScene("Lifecycle/TwoManagers");
    // The duplicate's line comes first because both singletons wake before any probe of the scene;
    // only the surviving manager's probes follow.
    EXPECT_THAT(HookLog(), ElementsAre("duplicate removes itself", "Awake Manager", "OnEnable Manager",
                                       "Awake Manager/Panel", "OnEnable Manager/Panel"));
    EXPECT_EQ(world.world().activeScene().rootCount(), 1u);

    HookLog().clear();
    world.Frames(1);
    EXPECT_THAT(HookLog(),
                ElementsAre("Start Manager", "Start Manager/Panel", "Update Manager", "Update Manager/Panel",
                            "LateUpdate Manager", "LateUpdate Manager/Panel"));
}

// Logs the application hooks and its destruction.
class AppProbe : public Script {
public:
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume", *this); }
    void OnApplicationQuit() override { Note("Quit", *this); }

protected:
    void OnDestroy() override { Note("OnDestroy", *this); }
};

TEST(EngineShutdown, EveryWokenScriptGetsTheQuitHookBeforeAnyTeardownHook) {
    {
        // The inner scope ends the world before the log is checked, as its destruction is what
        // runs the quit and teardown hooks.
        TestWorld world;
        auto& first = GameObject::Create("First");
        first.AddComponent<AppProbe>();
        GameObject::Create("Child", &first.transform()).AddComponent<AppProbe>();
        auto& kept = GameObject::Create("Kept");
        kept.AddComponent<AppProbe>();
        Object::DontDestroyOnLoad(&kept);
        auto& hidden = GameObject::Create("Hidden");  // a screen hidden after it woke
        // Adding to an active object wakes the script at once, so disabling it afterwards still
        // leaves it due for the quit hook.
        hidden.AddComponent<AppProbe>().SetEnabled(false);
        auto& dormant = GameObject::Create("Dormant");  // never active: never woken
        dormant.SetActive(false);
        dormant.AddComponent<AppProbe>();
        world.Frames(1);
        hidden.SetActive(false);
        world.Frames(1);
    }
    // Four woken scripts give two lines each, and Dormant gives none. The slices below split the
    // log at four: the order inside each half is left open, but no teardown line may come among
    // the quit lines.
    ASSERT_EQ(HookLog().size(), 8u);
    EXPECT_THAT(Lines(HookLog().begin(), HookLog().begin() + 4),
                UnorderedElementsAre("Quit First", "Quit First/Child", "Quit Kept", "Quit Hidden"));
    EXPECT_THAT(Lines(HookLog().begin() + 4, HookLog().end()),
                UnorderedElementsAre("OnDestroy First", "OnDestroy First/Child", "OnDestroy Kept",
                                     "OnDestroy Hidden"));
}

TEST(EngineShutdown, PauseReachesScriptsAndCommitsThePreferences) {
    TestWorld world;
    GameObject::Create("App").AddComponent<AppProbe>();
    world.Frames(1);
    PlayerPrefs::SetInt("coins", 7);  // between frames: only the pause can have written it

    world.world().SetPaused(true);
    EXPECT_THAT(HookLog(), ElementsAre("Pause App"));
    // A second store opened on the same directory sees what was written there, not what
    // PlayerPrefs merely holds in memory.
    EXPECT_EQ(PrefsStore(world.dataDir()).GetInt("coins"), 7);

    world.world().SetPaused(false);
    EXPECT_THAT(HookLog(), ElementsAre("Pause App", "Resume App"));
}

}  // namespace
}  // namespace engine
