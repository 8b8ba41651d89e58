/*
 * Checks how a running world copies objects, loads scenes and finds components. The small
 * components declared here act as probes: some visit fields of many kinds in Reflect so a copy can
 * be compared with its original, others write their wake and destroy hooks to the log shared
 * through HookLog, which shows the order of events. Most tests build a TestWorld first, since
 * objects are created in the current world, then arrange a hierarchy, act on it and compare
 * pointers, names or log lines. Destruction asked for with Destroy takes effect when a frame ends,
 * so those tests run a frame before they look again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Content/JsonUtility.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Scene.h"
#include "Engine/Objects/Script.h"
#include "Engine/Runtime/Debug.h"
#include "Platform/TestWorld.h"

namespace engine {
namespace {
enum class CopyMode { Off, On };
}  // namespace
}  // namespace engine

// Stands at global scope with the qualified name, so both namespaces close before it and open
// again after it. It comes before CopyTuning, whose Reflect visits a field of this enum.
ENGINE_ENUM_NAMES(engine::CopyMode, "Off", "On")

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookLog;
using testing::PathOf;
using testing::TestWorld;
using Lines = std::vector<std::string>;

// A numbered component that logs when it wakes and when it is destroyed.
class SceneMarker : public Behaviour {
public:
    int id = 0;
    void Reflect(Reflector& r) override {
        Behaviour::Reflect(r);
        r.Field("id", id);
    }

protected:
    // The path tells nested objects apart in the log: a child B1 of the root B is logged as "Awake
    // B/B1".
    void Awake() override { HookLog().push_back("Awake " + PathOf(gameObject())); }
    void OnDestroy() override { HookLog().push_back("OnDestroy " + PathOf(gameObject())); }
};
ENGINE_COMPONENT(SceneMarker, 0)

// References of every kind a copy must remap or keep, and the pose its Awake saw.
class SceneLinker : public Script {
public:
    Ref<GameObject> child;
    Ref<Transform> self;
    Ref<SceneMarker> childMarker;
    Ref<GameObject> outside;
    int value = 0;
    // This and parentAtAwake are left out of Reflect, so their values on a copy come from the
    // copy's own Awake and not from the original.
    Vector3 positionAtAwake;
    Ref<Transform> parentAtAwake;

    void Reflect(Reflector& r) override {
        Script::Reflect(r);
        r.Field("child", child);
        r.Field("self", self);
        r.Field("childMarker", childMarker);
        r.Field("outside", outside);
        r.Field("value", value);
    }

protected:
    void Awake() override {
        positionAtAwake = transform().position();
        parentAtAwake = transform().parent();
    }
};
ENGINE_COMPONENT(SceneLinker, 0)

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    // Positions pass through float rotations, so they are compared within a tolerance and not bit
    // for bit.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(EngineInstantiate, LiveObjectIsCopiedDeeplyWithInnerReferencesRemapped) {
    TestWorld world;
    auto& outside = GameObject::Create("Outside");
    auto& original = GameObject::Create("Original");
    auto& child = GameObject::Create("Child", &original.transform());
    // Two levels below the original, so a copy that stopped at direct children would miss it.
    GameObject::Create("Grandchild", &child.transform()).AddComponent<SceneMarker>().id = 7;
    auto& marker = child.AddComponent<SceneMarker>();
    marker.id = 3;
    auto& linker = original.AddComponent<SceneLinker>();
    linker.child = &child;
    linker.self = &original.transform();
    linker.childMarker = &marker;
    // Not part of the copied hierarchy, so the copy must go on pointing at this very object.
    linker.outside = &outside;
    linker.value = 9;

    GameObject& copy = Object::Instantiate(original);
    ASSERT_NE(&copy, &original);
    Transform* copiedChild = copy.transform().Find("Child");
    ASSERT_NE(copiedChild, nullptr);
    ASSERT_NE(copy.transform().Find("Child/Grandchild"), nullptr);
    EXPECT_EQ(copy.transform().Find("Child/Grandchild")->GetComponent<SceneMarker>()->id, 7);

    auto* copied = copy.GetComponent<SceneLinker>();
    ASSERT_NE(copied, nullptr);
    // The copy's references name the matching objects inside the copy. Had they been taken over as
    // they were, they would still name the original's child, transform and marker.
    EXPECT_EQ(copied->child, &copiedChild->gameObject());
    EXPECT_EQ(copied->self, &copy.transform());
    EXPECT_EQ(copied->childMarker, copiedChild->GetComponent<SceneMarker>());
    EXPECT_EQ(copied->outside, &outside);
    EXPECT_EQ(copied->value, 9);

    // Writing through the copy's reference must not reach the original's marker, which keeps its
    // 3.
    copied->childMarker->id = 4;
    EXPECT_EQ(marker.id, 3);
    EXPECT_EQ(linker.child, &child);
    // The copy joins the active scene as its last root, after the roots that were there before.
    EXPECT_THAT(world.world().activeScene().GetRootGameObjects(), ElementsAre(&outside, &original, &copy));
}

TEST(EngineInstantiate, TemplateIsPlacedUnderTheParentAtThePoseBeforeAwake) {
    TestWorld world;
    auto* linked = Resources::Load<GameObject>("Instantiate/Linked");
    ASSERT_NE(linked, nullptr);
    auto& parent = GameObject::Create("Parent");
    // The parent stands away from the origin to tell world from local positions: if (1, 2, 3) were
    // taken as local, the copy would end up at (11, 2, 3).
    parent.transform().SetPosition({10, 0, 0});
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(0, 90, 0);

    GameObject& copy = Object::Instantiate(*linked, position, rotation, &parent.transform());
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    ExpectNear(copy.transform().position(), position);
    auto* copied = copy.GetComponent<SceneLinker>();
    ASSERT_NE(copied, nullptr);
    // Awake recorded these during Instantiate, so they prove that pose and parent were both in
    // place before the hook ran, not corrected afterwards.
    ExpectNear(copied->positionAtAwake, position);
    EXPECT_EQ(copied->parentAtAwake, &parent.transform());

    // References inside the template now name the copy, never the template.
    Transform* copiedChild = copy.transform().Find("Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copied->child, &copiedChild->gameObject());
    EXPECT_EQ(copied->self, &copy.transform());
    EXPECT_EQ(copied->childMarker, copiedChild->GetComponent<SceneMarker>());
    EXPECT_EQ(copied->childMarker->id, 2);
    EXPECT_EQ(copied->value, 5);
    // The child sits one unit above the template's root, and a turn about the vertical axis leaves
    // that offset as it is, so it is expected at (1, 3, 3).
    ExpectNear(copiedChild->position(), position + rotation * Vector3(0, 1, 0));
    // Making a copy does not bring the template itself into a scene.
    EXPECT_FALSE(linked->inScene());

    // Without a given pose the template's own one counts as local to the parent, so the copy lands
    // on the parent at (10, 0, 0).
    GameObject& local = Object::Instantiate(*linked, &parent.transform());
    ExpectNear(local.transform().position(), {10, 0, 0});
}

TEST(EngineInstantiate, ChildCopiedWithoutParentKeepsItsWorldPose) {
    TestWorld world;
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
    auto& child = GameObject::Create("Child", &parent.transform());
    // The parent is moved and turned, so local and world pose differ: a copy that kept only the
    // local position would stand at (1, 0, 0), with no parent to carry it to the child's place.
    child.transform().SetLocalPosition({1, 0, 0});

    GameObject& copy = Object::Instantiate(child);
    EXPECT_EQ(copy.transform().parent(), nullptr);
    ExpectNear(copy.transform().position(), child.transform().position());
    ExpectNear(copy.transform().forward(), child.transform().forward());
}

TEST(EngineInstantiate, ComponentCopyReturnsTheMatchingComponentOfTheCopy) {
    TestWorld world;
    auto& original = GameObject::Create("Original");
    original.AddComponent<SceneMarker>().id = 1;
    // The second of two components of one type, so returning just the first match on the copy
    // would give id 1 and fail.
    auto& second = original.AddComponent<SceneMarker>();
    second.id = 2;

    SceneMarker& copy = Object::Instantiate(second);
    EXPECT_NE(&copy.gameObject(), &original);
    EXPECT_EQ(copy.id, 2);
    EXPECT_EQ(copy.gameObject().GetComponents<SceneMarker>().at(1), &copy);
}

// Frees the marker before it on its object as soon as it wakes.
class MarkerRemover : public Script {
protected:
    // Only the first SceneMarker is found. DestroyImmediate frees it within the call, where
    // Destroy would leave it until the frame ends, so the object's component list shrinks while
    // the object is still waking.
    void Awake() override { DestroyImmediate(GetComponent<SceneMarker>()); }
};
ENGINE_COMPONENT(MarkerRemover, -1)

TEST(EngineInstantiate, ComponentCopyStaysTheMatchingComponentWhenAHookRemovesAnother) {
    TestWorld world;
    auto& parked = GameObject::Create("Parked");
    parked.SetActive(false);  // the original never wakes, its copy (a root) does
    auto& original = GameObject::Create("Original", &parked.transform());
    original.AddComponent<SceneMarker>();
    original.AddComponent<MarkerRemover>();
    auto& linker = original.AddComponent<SceneLinker>();
    linker.value = 7;

    // The copy wakes inside this call and loses its marker, which moves the linker up one place in
    // the component list. Finding the result by its old place after the hooks would give the wrong
    // component.
    SceneLinker& copy = Object::Instantiate(linker);
    EXPECT_EQ(copy.value, 7);
    EXPECT_EQ(copy.gameObject().GetComponent<SceneMarker>(), nullptr);
    // The returned reference must still be the live component after a whole frame.
    world.Frames(1);
    EXPECT_EQ(copy.gameObject().GetComponent<SceneLinker>(), &copy);
}

// A waypoint of a path: a record in a list, with a reference and a list of its own.
struct CopyWaypoint {
    Vector3 at;
    Ref<GameObject> marker;
    std::vector<int> tags;
    void Reflect(Reflector& r) {
        r.Field("at", at);
        r.Field("marker", marker);
        r.Field("tags", tags);
    }
};

// One field of every kind a declaration can visit.
struct CopyTuning {
    bool flag = false;
    int count = 0;
    unsigned big = 0;
    float ratio = 0;
    float tiny = 0;
    double precise = 0;
    std::string label;
    Vector2 size;
    Vector3 offset;
    Quaternion turn;
    Color tint;
    CopyMode mode = CopyMode::Off;
    MethodArgument argument;
    std::array<float, 3> weights{};
    std::vector<CopyWaypoint> path;
    void Reflect(Reflector& r) {
        r.Field("flag", flag);
        r.Field("count", count);
        r.Field("big", big);
        r.Field("ratio", ratio);
        r.Field("tiny", tiny);
        r.Field("precise", precise);
        r.Field("label", label);
        r.Field("size", size);
        r.Field("offset", offset);
        r.Field("turn", turn);
        r.Field("tint", tint);
        r.Field("mode", mode);
        r.Field("argument", argument);
        r.Field("weights", weights);
        r.Field("path", path);
    }
};

class CopyProbe : public Behaviour {
public:
    CopyTuning tuning;
    // Starts as NaN, which must come through a copy as NaN and not turn into 0 or be skipped.
    float unset = std::numeric_limits<float>::quiet_NaN();
    void Reflect(Reflector& r) override {
        Behaviour::Reflect(r);
        r.Field("tuning", tuning);
        r.Field("unset", unset);
    }
};
ENGINE_COMPONENT(CopyProbe, 0)

TEST(EngineInstantiate, EveryKindOfFieldIsCopiedExactlyWithReferencesInListsRemapped) {
    TestWorld world;
    auto& outside = GameObject::Create("Outside");
    auto& original = GameObject::Create("Original");
    auto& child = GameObject::Create("Child", &original.transform());
    auto& probe = original.AddComponent<CopyProbe>();
    // The switched-off state has to arrive with the copy too, as the enabled check below shows.
    probe.SetEnabled(false);
    // The values follow the order of the fields. Several would change in a copy that went through
    // a narrower or rounded form: 4294967295 does not fit an int, 1e-40f is a subnormal float, and
    // 0.1 + 0.2 as a double is 0.30000000000000004, not 0.3.
    probe.tuning = {true,
                    -7,
                    std::numeric_limits<unsigned>::max(),
                    0.1f,
                    1e-40f,
                    0.1 + 0.2,
                    "forward line",
                    {1.5f, -2},
                    {0.3f, 0.7f, 1e7f},
                    Quaternion(0.1f, 0.2f, 0.3f, 0.9273618f),
                    Color(0.2f, 0.4f, 0.6f, 0.8f),
                    CopyMode::On,
                    2.5f,
                    {0.25f, 0.5f, 0.75f},
                    {{{1, 2, 3}, &child, {4, 5}}, {{-1, 0, 1}, &outside, {}}}};

    auto& copied = *Object::Instantiate(original).GetComponent<CopyProbe>();
    // Comparing the JSON text covers the whole record at once. It does not tell the two children
    // apart, so the references in the list are checked one by one below.
    EXPECT_EQ(JsonUtility::ToJson(copied.tuning), JsonUtility::ToJson(probe.tuning));
    EXPECT_FALSE(copied.enabled());
    // NaN is unequal to itself, so an equality check would fail even on a right copy.
    EXPECT_TRUE(std::isnan(copied.unset));
    // Stops the test here if the list came over short, before its two entries are read by index.
    ASSERT_EQ(copied.tuning.path.size(), 2u);
    EXPECT_EQ(copied.tuning.path[0].marker, &copied.transform().Find("Child")->gameObject());
    EXPECT_EQ(copied.tuning.path[1].marker, &outside);
    // std::get also checks the kind: it throws if the argument no longer holds a float.
    EXPECT_EQ(std::get<float>(copied.tuning.argument), 2.5f);
}

// Visits other fields depending on a state that is not a field, as a declaration may.
class ModalProbe : public Behaviour {
public:
    // Reflect does not visit this, so a copy starts with false and visits the other branch than
    // its original did.
    bool detailed = false;  // set by code only
    int level = 0;
    float scale = 1;
    Vector2 area{1, 2};
    Vector3 volume{5, 5, 5};
    int shared = 0;
    // Both branches use the names "value" and "extent" for different types: an int against a
    // float, and a Vector2 against a Vector3. "level" and "scale" exist in one branch each, and
    // "shared" is the same in both.
    void Reflect(Reflector& r) override {
        Behaviour::Reflect(r);
        if (detailed) {
            r.Field("level", level);
            r.Field("value", level);
            r.Field("extent", area);
        } else {
            r.Field("scale", scale);
            r.Field("value", scale);
            r.Field("extent", volume);
        }
        r.Field("shared", shared);
    }
};
ENGINE_COMPONENT(ModalProbe, 0)

TEST(EngineInstantiate, CopiedFieldsArriveByNameAndThoseOfAnotherKindAreReportedAndKept) {
    TestWorld world;
    LogCapture logs;
    auto& original = GameObject::Create("Original").AddComponent<ModalProbe>();
    // The original hands over level, value, extent and shared, while its copy asks for scale,
    // value, extent and shared.
    original.detailed = true;
    original.level = 3;
    original.shared = 5;

    auto& copied = *Object::Instantiate(original.gameObject()).GetComponent<ModalProbe>();
    EXPECT_EQ(copied.shared, 5);
    // Nothing named "scale" was handed over, and the int 3 under "value" does not fit the float,
    // so the default of 1 stays.
    EXPECT_EQ(copied.scale, 1);
    EXPECT_TRUE(logs.Contains("ModalProbe field \"value\" is of another kind", LogLevel::Error));
    // Two floats do not fill a vector of three.
    EXPECT_EQ(copied.volume, Vector3(5, 5, 5));
    EXPECT_TRUE(logs.Contains("ModalProbe field \"extent\" is of another kind", LogLevel::Error));
}

// Keeps the order of the objects, so the tests can compare sibling order by name.
Lines Names(const std::vector<GameObject*>& objects) {
    Lines names;
    for (auto* object : objects) names.push_back(object->name());
    return names;
}

TEST(EngineScene, LoadedRootsKeepFileOrderAndDontDestroyOnLoadSurvivesTheNextLoad) {
    TestWorld world;
    world.world().LoadScene("Scenes/First");
    auto& scene = world.world().activeScene();
    EXPECT_EQ(scene.name(), "Scenes/First");
    EXPECT_THAT(Names(scene.GetRootGameObjects()), ElementsAre("A", "B", "C"));
    // Each root wakes with its children before the next root does, and a parent wakes before its
    // child.
    EXPECT_THAT(HookLog(), ElementsAre("Awake A", "Awake B", "Awake B/B1", "Awake C"));

    auto roots = scene.GetRootGameObjects();
    // Held as Ref and not as plain pointers, since a Ref can still be tested after its object is
    // destroyed, as the checks on a and c do below.
    Ref<GameObject> a = roots[0], b = roots[1], c = roots[2];
    Ref<GameObject> b1 = &b->transform().GetChild(0)->gameObject();
    Object::DontDestroyOnLoad(b1.get());  // keeps the whole root
    // B leaves the active scene at once, without waiting for a frame or the next load.
    EXPECT_THAT(Names(world.world().activeScene().GetRootGameObjects()), ElementsAre("A", "C"));

    HookLog().clear();
    world.world().LoadScene("Scenes/Second");
    EXPECT_THAT(Names(world.world().activeScene().GetRootGameObjects()), ElementsAre("D"));
    EXPECT_THAT(Names(world.world().persistentScene().GetRootGameObjects()), ElementsAre("B"));
    EXPECT_TRUE(b && b1);
    EXPECT_FALSE(a || c);
    // The old scene's objects are destroyed before the new scene wakes, and B logs nothing because
    // it is neither destroyed nor woken again.
    EXPECT_THAT(HookLog(), ElementsAre("OnDestroy A", "OnDestroy C", "Awake D"));
}

// Removals leave the other roots in order, with sibling indices that count only the live ones,
// however many removals have gone before and whatever is added or moved in between.
TEST(EngineScene, RootsKeepTheirOrderThroughRemovalsMovesAndAdditions) {
    TestWorld world;
    world.world().LoadEmptyScene("Roots");
    std::vector<Ref<GameObject>> roots;
    // Index and letter go together for the rest of the test: roots[0] is A and roots[7] is H,
    // whatever their later order in the scene.
    for (char name = 'A'; name <= 'H'; ++name) roots.emplace_back(&GameObject::Create(std::string(1, name)));
    const auto names = [&] { return Names(world.world().activeScene().GetRootGameObjects()); };

    // Destroys A, D, E and G. They are gone after the frame, which leaves B, C, F and H.
    for (int i : {0, 3, 4, 6}) Object::Destroy(roots[static_cast<size_t>(i)].get());
    world.Frames(1);
    EXPECT_THAT(names(), ElementsAre("B", "C", "F", "H"));
    EXPECT_EQ(world.world().activeScene().rootCount(), 4u);
    // F was created sixth, but only B and C are still before it, so its index is 2.
    EXPECT_EQ(roots[5]->transform().GetSiblingIndex(), 2u);

    GameObject::Create("I");
    // Moves H to the front of the list that now ends with the new root I.
    roots[7]->transform().SetSiblingIndex(0);
    EXPECT_THAT(names(), ElementsAre("H", "B", "C", "F", "I"));
    Object::Destroy(roots[1].get());
    world.Frames(1);
    // F becomes a child of C and leaves the root list at once, with no frame in between.
    roots[5]->transform().SetParent(&roots[2]->transform());
    EXPECT_THAT(names(), ElementsAre("H", "C", "I"));
    EXPECT_EQ(world.world().activeScene().GetRootGameObjects()[2]->transform().GetSiblingIndex(), 2u);
}

// Boot hooks are registered for the whole process; this one acts only for the test that asks.
bool gLogBoots = false;
// The initializer runs when the program's statics are set up and is there for its side effect of
// adding the hook. The variable only gives that call a place to stand.
[[maybe_unused]] const bool kBootHookAdded = [] {
    World::AddBootHook([] {
        if (gLogBoots) HookLog().push_back("boot");
    });
    return true;
}();

TEST(EngineScene, BootHooksRunOncePerWorldBeforeItsFirstScene) {
    gLogBoots = true;
    HookLog().clear();
    for (int run = 0; run < 2; ++run) {
        // Declared before the world, so the folder outlives the world that uses it.
        testing::TempDir data;
        auto settings = testing::FixtureSettings(data.path());
        settings.runBootHooks = true;
        World world(settings);
        world.LoadScene("Scenes/First");
        world.Frame(TestWorld::kFrame);
        world.LoadScene("Scenes/Second");
    }
    gLogBoots = false;
    // Two worlds that each load two scenes give two entries, so the hook runs per world and not
    // per scene.
    EXPECT_EQ(std::ranges::count(HookLog(), "boot"), 2);
    ASSERT_GE(HookLog().size(), 2u);
    EXPECT_EQ(HookLog()[0], "boot");
    EXPECT_EQ(HookLog()[1], "Awake A");
}

std::vector<int> Ids(const std::vector<SceneMarker*>& markers) {
    std::vector<int> ids;
    for (auto* marker : markers) ids.push_back(marker->id);
    return ids;
}

// A missing marker reads as 0, an id the lookup test does not give out, so a failed lookup shows
// up as a wrong number and not as a null access.
int IdOf(const SceneMarker* marker) {
    return marker ? marker->id : 0;
}

TEST(EngineScene, LookUpsWalkTheHierarchyDepthFirstAndSkipInactiveObjectsUnlessAsked) {
    TestWorld world;
    auto& root = GameObject::Create("Root");
    auto mark = [](GameObject& object, int id) -> SceneMarker& {
        auto& marker = object.AddComponent<SceneMarker>();
        marker.id = id;
        return marker;
    };
    // The tree, with marker ids in brackets: Root holds Hidden (1) with HiddenLeaf (2), Shown (3
    // and 4) with Leaf (5), which holds the unmarked Bare, and Last (6). The ids rise in
    // depth-first order.
    auto& hidden = GameObject::Create("Hidden", &root.transform());
    mark(hidden, 1);
    mark(GameObject::Create("HiddenLeaf", &hidden.transform()), 2);
    // HiddenLeaf is not switched off itself; it is skipped because its parent is.
    hidden.SetActive(false);
    auto& shown = GameObject::Create("Shown", &root.transform());
    mark(shown, 3).SetEnabled(false);  // a disabled component still counts
    mark(shown, 4);
    auto& leaf = GameObject::Create("Leaf", &shown.transform());
    mark(leaf, 5);
    auto& bare = GameObject::Create("Bare", &leaf.transform());
    mark(GameObject::Create("Last", &root.transform()), 6);

    EXPECT_EQ(root.GetComponent<SceneMarker>(), nullptr);
    EXPECT_EQ(IdOf(root.GetComponentInChildren<SceneMarker>()), 3);
    EXPECT_EQ(IdOf(root.GetComponentInChildren<SceneMarker>(true)), 1);
    // The rule also holds for the object where the search starts: being inactive, it does not find
    // its own marker.
    EXPECT_EQ(hidden.GetComponentInChildren<SceneMarker>(), nullptr);
    EXPECT_THAT(Ids(root.GetComponentsInChildren<SceneMarker>()), ElementsAre(3, 4, 5, 6));
    EXPECT_THAT(Ids(root.GetComponentsInChildren<SceneMarker>(true)), ElementsAre(1, 2, 3, 4, 5, 6));
    // Bare has no marker, so the search goes up to Leaf. The next check shows that it starts with
    // the object itself, and the last that it ends in null above the root.
    EXPECT_EQ(IdOf(bare.GetComponentInParent<SceneMarker>()), 5);
    EXPECT_EQ(IdOf(shown.GetComponentInParent<SceneMarker>()), 3);
    EXPECT_EQ(root.GetComponentInParent<SceneMarker>(), nullptr);

    Object::Destroy(shown.GetComponent<SceneMarker>());
    EXPECT_EQ(IdOf(shown.GetComponent<SceneMarker>()), 3) << "found until the frame ends";
    world.Frames(1);
    EXPECT_EQ(IdOf(shown.GetComponent<SceneMarker>()), 4);
    EXPECT_THAT(Ids(root.GetComponentsInChildren<SceneMarker>()), ElementsAre(4, 5, 6));
}

}  // namespace
}  // namespace engine
