#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Script.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"
#include "Physics/BoxCollider.h"
#include "Physics/CapsuleCollider.h"
#include "Physics/Collision.h"
#include "Physics/PhysicMaterial.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/Rigidbody.h"
#include "Physics/RigidbodyTweens.h"
#include "Physics/SphereCollider.h"
#include "Platform/FloorRun.h"
#include "Platform/TestWorld.h"

namespace engine {
namespace {

using testing::CaseName;
using ::testing::ElementsAre;
using testing::FloorRun;
using ::testing::IsEmpty;
using testing::TestWorld;

constexpr double kStep = 0.02;  // one frame of this length runs exactly one fixed step

// Writes down every contact and trigger hook with the frame it came in.
class ContactLog : public Script {
public:
    struct Entry {
        std::string hook;
        std::string other;
        std::uint64_t frame;
    };
    std::vector<Entry> entries;
    std::vector<Collision> collisionEnters;
    std::function<void()> onTriggerEnter;

    void OnCollisionEnter(const Collision& collision) override {
        Note("CollisionEnter", collision.gameObject->name());
        collisionEnters.push_back(collision);
    }
    void OnCollisionExit(const Collision& collision) override {
        Note("CollisionExit", collision.gameObject->name());
    }
    void OnTriggerEnter(Collider& other) override {
        Note("TriggerEnter", other.gameObject().name());
        if (onTriggerEnter) onTriggerEnter();
    }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.gameObject().name()); }

    std::vector<std::uint64_t> FramesOf(const std::string& hook) const {
        std::vector<std::uint64_t> frames;
        for (const auto& entry : entries) {
            if (entry.hook == hook) frames.push_back(entry.frame);
        }
        return frames;
    }
    size_t Count(const std::string& hook) const { return FramesOf(hook).size(); }

private:
    void Note(std::string hook, std::string other) {
        entries.push_back({std::move(hook), std::move(other), Time::frameCount()});
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    void Steps(int count) { world_.Frames(count, kStep); }

    // A 20 x 1 x 20 slab whose top is at y = 0.
    BoxCollider& Floor(const std::string& name = "Floor") {
        auto& floor = GameObject::Create(name);
        floor.transform().SetPosition({0, -0.5f, 0});
        auto& box = floor.AddComponent<BoxCollider>();
        box.SetSize({20, 1, 20});
        return box;
    }

    SphereCollider& Ball(const Vector3& position, const std::string& name = "Ball") {
        auto& ball = GameObject::Create(name);
        ball.transform().SetPosition(position);
        ball.AddComponent<Rigidbody>();
        return ball.AddComponent<SphereCollider>();
    }

    // A unit box on a body that does not turn.
    BoxCollider& Crate(const std::string& name, const Vector3& position) {
        auto& crate = GameObject::Create(name);
        crate.transform().SetPosition(position);
        crate.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
        return crate.AddComponent<BoxCollider>();
    }

    TestWorld world_;
};

float Height(const Collider& collider) {
    return collider.transform().position().y;
}

// ---- Contacts that last ----

struct FloorRunCase {
    std::string name;
    bool ball;
    float radius;
    float speed;
};

class PhysicsFloorRun : public PhysicsScene, public ::testing::WithParamInterface<FloorRunCase> {};

// Rolling or running from one edge of the floor to the other, a body touches it once: one enter
// when it starts, one exit when it goes over the far edge, and it neither dips nor jumps between.
TEST_P(PhysicsFloorRun, TouchesTheFloorOnceFromEdgeToEdge) {
    const auto& param = GetParam();
    Floor();
    auto& runner = GameObject::Create("Runner");
    auto& body = runner.AddComponent<Rigidbody>();
    if (param.ball) {
        runner.transform().SetPosition({-9.5f, param.radius, 0});
        runner.AddComponent<SphereCollider>().SetRadius(param.radius);
    } else {
        // A character: standing on its feet, turning not at all, its speed set every step.
        runner.transform().SetPosition({-9.5f, 0, 0});
        auto& capsule = runner.AddComponent<CapsuleCollider>();
        capsule.SetCenter({0, 0.9f, 0});
        capsule.SetRadius(param.radius);
        capsule.SetHeight(1.8f);
        body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    }
    const float resting = runner.transform().position().y;
    auto& run = runner.AddComponent<FloorRun>();
    run.velocity = {param.speed, 0, 0};
    run.drive = !param.ball;
    run.watchUntil = 9.0f;
    run.Launch(param.ball ? param.radius : 0.0f);
    Steps(static_cast<int>(25.0f / param.speed / kStep));  // well past the far edge at x = 10

    run.ExpectOneSteadyContact(resting, 9.5f);
}

INSTANTIATE_TEST_SUITE_P(, PhysicsFloorRun,
                         ::testing::Values(FloorRunCase{"Ball", true, 0.5f, 5.0f},
                                           FloorRunCase{"SmallFastBall", true, 0.11f, 8.0f},
                                           FloorRunCase{"RunningCapsule", false, 0.35f, 7.0f}),
                         CaseName());

// ---- Bouncing and resting ----

struct BounceCase {
    std::string name;
    float bounciness;
    bool bounces;
};

class PhysicsBounce : public PhysicsScene, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(PhysicsBounce, DroppedBallBouncesAsItsMaterialSaysAndComesToRest) {
    Floor();
    auto& ball = Ball({0, 3, 0});
    PhysicMaterial material;
    material.SetBounciness(GetParam().bounciness);
    ball.SetMaterial(&material);  // the floor keeps the default material: the two are averaged
    auto& log = ball.gameObject().AddComponent<ContactLog>();

    float highestAfterFirstTouch = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {
        Steps(1);
        if (log.Count("CollisionEnter") > 0)
            highestAfterFirstTouch = std::max(highestAfterFirstTouch, Height(ball));
    }
    ASSERT_GE(log.Count("CollisionEnter"), 1u);
    EXPECT_EQ(highestAfterFirstTouch > 0.7f, GetParam().bounces) << "highest " << highestAfterFirstTouch;

    // At rest on the floor, with the last enter unanswered, and no more reports while it lies there.
    EXPECT_NEAR(Height(ball), 0.5f, 0.02f);
    EXPECT_LT(ball.attachedRigidbody()->velocity().magnitude(), 0.05f);
    EXPECT_EQ(log.Count("CollisionExit") + 1, log.Count("CollisionEnter"));
    const auto reports = log.entries.size();
    Steps(100);
    EXPECT_EQ(log.entries.size(), reports);
}

INSTANTIATE_TEST_SUITE_P(, PhysicsBounce,
                         ::testing::Values(BounceCase{"Bouncy", 0.9f, true}, BounceCase{"Dead", 0.0f, false}),
                         CaseName());

struct ScaleCase {
    std::string name;
    std::function<Collider&(GameObject&)> addShape;
    Vector3 scale;
    float restingHeight;
};

class PhysicsScale : public PhysicsScene, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PhysicsScale, ObjectScaleScalesTheShape) {
    Floor();
    auto& body = GameObject::Create("Body");
    body.transform().SetPosition({0, 4, 0});
    body.transform().SetLocalScale(GetParam().scale);
    body.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    GetParam().addShape(body);
    Steps(200);
    EXPECT_NEAR(body.transform().position().y, GetParam().restingHeight, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    , PhysicsScale,
    ::testing::Values(ScaleCase{"SphereTakesLargestAxis",
                                [](GameObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); },
                                {1, 2, 1},
                                1.0f},
                      ScaleCase{"BoxPerAxis",
                                [](GameObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); },
                                {1, 3, 1},
                                1.5f},
                      ScaleCase{"CapsuleAlongItsAxis",
                                [](GameObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(); },
                                {2, 0.5f, 2},
                                1.0f}),
    CaseName());

// ---- Triggers ----

struct TriggerCase {
    std::string name;
    bool moverIsTrigger;
    enum class Motion { KinematicByTransform, DynamicByVelocity, StaticByTransform } motion;
    bool reports;
    bool zoneIsTrigger = true;  // else a solid box: the mover is the trigger
};

class PhysicsTrigger : public PhysicsScene, public ::testing::WithParamInterface<TriggerCase> {};

// A sphere of radius 0.25 crosses a unit box at the origin (a trigger, or a wall when the sphere is
// the trigger), 0.1 m per step from x = -2:
// after step k it is at -2 + 0.1 k, so it overlaps from step 13 (x = -0.7) to step 27 (x = 0.7).
TEST_P(PhysicsTrigger, ReportsEnterAndExitOnTheStepsOfOverlap) {
    using Motion = TriggerCase::Motion;
    auto& zone = GameObject::Create("Zone");
    zone.AddComponent<BoxCollider>().SetIsTrigger(GetParam().zoneIsTrigger);
    auto& zoneLog = zone.AddComponent<ContactLog>();

    auto& mover = GameObject::Create("Mover");
    mover.transform().SetPosition({-2, 0, 0});
    if (GetParam().motion != Motion::StaticByTransform) {
        auto& body = mover.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetIsKinematic(GetParam().motion == Motion::KinematicByTransform);
    }
    auto& sphere = mover.AddComponent<SphereCollider>();
    sphere.SetRadius(0.25f);
    sphere.SetIsTrigger(GetParam().moverIsTrigger);
    auto& moverLog = mover.AddComponent<ContactLog>();

    Steps(1);  // settles the start; the frame counter is 1 + the step number from here
    const auto start = Time::frameCount();
    if (GetParam().motion == Motion::DynamicByVelocity)
        mover.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    for (int k = 1; k <= 35; ++k) {
        if (GetParam().motion != Motion::DynamicByVelocity)
            mover.transform().SetPosition({-2 + 0.1f * k, 0, 0});
        Steps(1);
    }
    std::vector<std::uint64_t> expected;
    if (GetParam().reports) expected = {start + 13};
    EXPECT_EQ(zoneLog.FramesOf("TriggerEnter"), expected);
    EXPECT_EQ(moverLog.FramesOf("TriggerEnter"), expected);
    if (GetParam().reports) expected = {start + 28};
    EXPECT_EQ(zoneLog.FramesOf("TriggerExit"), expected);
    EXPECT_EQ(moverLog.FramesOf("TriggerExit"), expected);
    EXPECT_EQ(zoneLog.Count("CollisionEnter"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , PhysicsTrigger,
    ::testing::Values(TriggerCase{"KinematicBody", false, TriggerCase::Motion::KinematicByTransform, true},
                      TriggerCase{"KinematicTrigger", true, TriggerCase::Motion::KinematicByTransform, true},
                      TriggerCase{"DynamicBody", false, TriggerCase::Motion::DynamicByVelocity, true},
                      TriggerCase{"DynamicTrigger", true, TriggerCase::Motion::DynamicByVelocity, true},
                      TriggerCase{"NoBodyOnEitherSide", false, TriggerCase::Motion::StaticByTransform, false},
                      TriggerCase{"KinematicTriggerThroughAWall", true,
                                  TriggerCase::Motion::KinematicByTransform, true, false},
                      TriggerCase{"TriggerWithoutBodyThroughAWall", true,
                                  TriggerCase::Motion::StaticByTransform, false, false}),
    CaseName());

// A trigger without a body hears of what bodies carry however many bodies the world holds: a body
// lying in it (long enough to fall asleep) stays in without more reports, and of a body with two
// colliders only the one that enters is reported.
class PhysicsStaticTrigger : public PhysicsScene, public ::testing::WithParamInterface<int> {};

TEST_P(PhysicsStaticTrigger, HearsOfBodiesAtRestAndOfThePartThatEnters) {
    Floor();
    for (int i = 0; i < GetParam(); ++i) {
        auto& far = GameObject::Create("Far");
        far.transform().SetPosition({50.0f + 2.0f * static_cast<float>(i), 0, 50});
        far.AddComponent<Rigidbody>().SetIsKinematic(true);
        far.AddComponent<SphereCollider>();
    }
    auto& zone = GameObject::Create("Zone");
    zone.transform().SetPosition({0, 1, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    Ball({0, 0.5f, 0});

    auto& cart = GameObject::Create("Cart");
    cart.transform().SetPosition({-4, 0.5f, 0});
    cart.AddComponent<Rigidbody>().SetIsKinematic(true);
    for (const auto& [name, x] : {std::pair{"Front", 1.0f}, std::pair{"Back", -1.0f}}) {
        auto& part = GameObject::Create(name);
        part.transform().SetParent(&cart.transform(), false);
        part.transform().SetLocalPosition({x, 0, 0});
        part.AddComponent<SphereCollider>().SetRadius(0.25f);
    }

    Steps(200);
    cart.transform().SetPosition({-1.9f, 0.5f, 0});  // Front reaches into the zone, Back stays out
    Steps(5);
    std::vector<std::string> reports;
    for (const auto& entry : zoneLog.entries) reports.push_back(entry.hook + " " + entry.other);
    EXPECT_THAT(reports, ElementsAre("TriggerEnter Ball", "TriggerEnter Front"));
}

INSTANTIATE_TEST_SUITE_P(, PhysicsStaticTrigger, ::testing::Values(0, 100),
                         [](const auto& param) { return "OtherBodies" + std::to_string(param.param); });

TEST_F(PhysicsScene, HooksReachDisabledScriptsButNotInactiveObjects) {
    auto& zone = GameObject::Create("Zone");
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& disabledLog = zone.AddComponent<ContactLog>();
    disabledLog.SetEnabled(false);
    auto& zoneLog = zone.AddComponent<ContactLog>();

    auto& mover = GameObject::Create("Mover");
    mover.transform().SetPosition({-2, 0, 0});
    mover.AddComponent<Rigidbody>().SetIsKinematic(true);
    mover.AddComponent<SphereCollider>().SetRadius(0.25f);
    auto& moverLog = mover.AddComponent<ContactLog>();
    // The zone is older, so it hears of the overlap first and switches the mover off at once.
    zoneLog.onTriggerEnter = [&] { mover.SetActive(false); };

    Steps(1);
    mover.transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(disabledLog.Count("TriggerEnter"), 1u);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 1u);
    EXPECT_THAT(moverLog.entries, IsEmpty());

    // Deactivation reports no exit; coming back in is a new enter.
    Steps(5);
    EXPECT_EQ(zoneLog.Count("TriggerExit"), 0u);
    zoneLog.onTriggerEnter = nullptr;
    mover.SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 2u);
    EXPECT_EQ(moverLog.Count("TriggerEnter"), 1u);
}

// ---- Switched-off pairs ----

struct IgnoreCase {
    std::string name;
    std::function<void(SphereCollider& ball, BoxCollider& floor)> change;
    int atFrame;  // 0: before the drop; later: while the ball lies on the floor
    bool fallsThrough;
};

class PhysicsIgnore : public PhysicsScene, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(PhysicsIgnore, SwitchedOffPairsPassThrough) {
    auto& floor = Floor();
    floor.gameObject().SetLayer(9);
    auto& ball = Ball({0, 1, 0});
    ball.gameObject().SetLayer(8);
    auto& log = ball.gameObject().AddComponent<ContactLog>();
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == GetParam().atFrame) GetParam().change(ball, floor);
        Steps(1);
    }
    if (GetParam().fallsThrough) {
        EXPECT_LT(Height(ball), -2.0f);
    } else {
        EXPECT_NEAR(Height(ball), 0.5f, 0.02f);
    }
    const size_t touches = GetParam().atFrame > 0 || !GetParam().fallsThrough ? 1 : 0;
    EXPECT_EQ(log.Count("CollisionEnter"), touches);
}

INSTANTIATE_TEST_SUITE_P(
    , PhysicsIgnore,
    ::testing::Values(
        IgnoreCase{"Nothing", [](SphereCollider&, BoxCollider&) {}, 0, false},
        IgnoreCase{"Pair",
                   [](SphereCollider& b, BoxCollider& f) { PhysicsWorld::current().IgnoreCollision(b, f); },
                   0, true},
        IgnoreCase{"PairSwitchedBackOn",
                   [](SphereCollider& b, BoxCollider& f) {
                       PhysicsWorld::current().IgnoreCollision(b, f);
                       PhysicsWorld::current().IgnoreCollision(f, b, false);
                   },
                   0, false},
        IgnoreCase{"Layers",
                   [](SphereCollider&, BoxCollider&) { PhysicsWorld::current().IgnoreLayerCollision(9, 8); },
                   0, true},
        IgnoreCase{"OtherLayers",
                   [](SphereCollider&, BoxCollider&) { PhysicsWorld::current().IgnoreLayerCollision(8, 8); },
                   0, false},
        IgnoreCase{"FloorDisabled", [](SphereCollider&, BoxCollider& f) { f.SetEnabled(false); }, 0, true},
        IgnoreCase{"PairWhileResting",
                   [](SphereCollider& b, BoxCollider& f) { PhysicsWorld::current().IgnoreCollision(b, f); },
                   100, true},
        IgnoreCase{"LayerChangedWhileResting",
                   [](SphereCollider& b, BoxCollider&) {
                       PhysicsWorld::current().IgnoreLayerCollision(9, 10);
                       b.gameObject().SetLayer(10);
                   },
                   100, true}),
    CaseName());

// ---- Queries ----

TEST_F(PhysicsScene, OverlapBoxHonoursTheLayerMaskInCreationOrder) {
    auto make = [](const std::string& name, const Vector3& at, int layer) -> GameObject& {
        auto& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        object.SetLayer(layer);
        return object;
    };
    make("Far", {4, 0, 0}, 9).AddComponent<SphereCollider>();
    make("Centre", {0, 0, 0}, 0).AddComponent<BoxCollider>();
    make("Trigger", {-4, 0, 0}, 9).AddComponent<BoxCollider>().SetIsTrigger(true);
    make("Outside", {30, 0, 0}, 9).AddComponent<SphereCollider>();
    auto& body = make("Body", {0, 3, 0}, 0);
    body.AddComponent<Rigidbody>().SetUseGravity(false);
    make("Part", {0, 0, 0}, 9).transform().SetParent(&body.transform(), false);
    body.transform().Find("Part")->gameObject().AddComponent<CapsuleCollider>();
    Steps(1);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> result;
        for (auto* collider : found) result.push_back(collider->gameObject().name());
        return result;
    };
    auto& physics = PhysicsWorld::current();
    const Vector3 half{5, 5, 5};
    EXPECT_THAT(names(physics.OverlapBox({}, half, Quaternion::identity(), 1 << 9)),
                ElementsAre("Far", "Trigger", "Part"));
    EXPECT_THAT(names(physics.OverlapBox({}, half)), ElementsAre("Far", "Centre", "Trigger", "Part"));
    EXPECT_THAT(names(physics.OverlapBox({}, half, Quaternion::identity(), 1 << 3)), IsEmpty());
    // Turned a quarter about up, a long thin box along z reaches along x.
    EXPECT_THAT(
        names(physics.OverlapBox({0, -0.4f, 0}, {0.1f, 0.1f, 5}, Quaternion::Euler(0, 90, 0), 1 << 9)),
        ElementsAre("Far", "Trigger"));
}

// A body switched between kinematic and dynamic meets the static floor only while dynamic: it
// hangs, lands, lets go of the floor, and lands again.
TEST_F(PhysicsScene, ABodyMeetsTheFloorOnlyWhileDynamic) {
    Floor();
    auto& ball = Ball({0, 1, 0});
    auto& body = *ball.attachedRigidbody();
    body.SetIsKinematic(true);
    auto& log = ball.gameObject().AddComponent<ContactLog>();
    Steps(20);
    ASSERT_FLOAT_EQ(Height(ball), 1.0f);
    body.SetIsKinematic(false);
    Steps(100);
    EXPECT_NEAR(Height(ball), 0.5f, 0.02f);
    body.SetIsKinematic(true);
    Steps(5);
    EXPECT_EQ(log.Count("CollisionExit"), 1u);
    body.SetIsKinematic(false);
    Steps(50);
    EXPECT_NEAR(Height(ball), 0.5f, 0.02f);
    EXPECT_EQ(log.Count("CollisionEnter"), 2u);
}

// Bodies that come in after others have left still meet those that stayed: balls dropped onto a
// wide crate, once the crates made before it have gone, come to rest on top of it.
TEST_F(PhysicsScene, BodiesThatComeInAfterOthersLeftMeetThoseThatStayed) {
    Floor();
    auto wideCrate = [this](const std::string& name, const Vector3& position) -> GameObject& {
        BoxCollider& box = Crate(name, position);
        box.SetSize({8, 1, 2});
        return box.gameObject();
    };
    std::vector<GameObject*> gone;
    for (int i = 0; i < 6; ++i) gone.push_back(&wideCrate("Gone", {0, 0.5f, 3.0f + 2.5f * i}));
    wideCrate("Stays", {0, 0.5f, 0});
    Steps(5);
    for (GameObject* object : gone) Object::Destroy(object);
    Steps(5);
    std::vector<SphereCollider*> balls;
    for (int i = 0; i < 6; ++i) balls.push_back(&Ball({-3.0f + 1.2f * i, 2, 0}));
    Steps(100);
    for (const SphereCollider* ball : balls) EXPECT_NEAR(Height(*ball), 1.5f, 0.02f);
}

// A collider moved from under one body to under another goes with the new one: the lift carries
// it up, and the crate it left has nothing to stand on.
TEST_F(PhysicsScene, AColliderMovedUnderAnotherBodyGoesWithThatBody) {
    Floor();
    auto& crate = Crate("Crate", {0, 0.5f, 0}).gameObject();
    Object::DestroyImmediate(crate.GetComponent<BoxCollider>());
    auto& box = GameObject::Create("Box", &crate.transform());
    box.AddComponent<BoxCollider>();
    auto& lift = GameObject::Create("Lift");
    lift.transform().SetPosition({5, 0.5f, 0});
    lift.AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(30);
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.01f);

    box.transform().SetParent(&lift.transform(), false);
    Steps(1);
    lift.transform().SetPosition({5, 6, 0});
    Steps(30);
    const auto found = PhysicsWorld::current().OverlapBox({5, 6, 0}, {0.1f, 0.1f, 0.1f});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found.front()->gameObject(), &box);
    EXPECT_LT(crate.transform().position().y, 0.0f);
}

class PhysicsOverlapAfterMove : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

// A query sees the bounds after the last step, also of what the step moved elsewhere than Bullet
// foresaw, with or without triggers in the world: here a lift that code raises 1 m in one step
// throws the ball lying on it up with it.
TEST_P(PhysicsOverlapAfterMove, FindsABodyWhereTheLastStepLeftIt) {
    if (GetParam()) {
        auto& zone = GameObject::Create("Zone");
        zone.transform().SetPosition({0, 0, 50});
        zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    }
    auto& lift = GameObject::Create("Lift");
    lift.transform().SetPosition({0, -0.5f, 0});
    lift.AddComponent<Rigidbody>().SetIsKinematic(true);
    lift.AddComponent<BoxCollider>().SetSize({4, 1, 4});
    auto& ball = Ball({0, 0.5f, 0});
    Steps(5);
    lift.transform().SetPosition({0, 0.5f, 0});
    Steps(1);
    const Vector3 thrown = ball.transform().position();
    ASSERT_GT(thrown.y, 1.3f);
    const Vector3 half{0.1f, 0.1f, 0.1f};
    EXPECT_THAT(PhysicsWorld::current().OverlapBox(thrown + Vector3(0, 0.3f, 0), half), ElementsAre(&ball));
}

INSTANTIATE_TEST_SUITE_P(, PhysicsOverlapAfterMove, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "WithATrigger" : "WithoutTriggers"; });

// ---- Kinematic bodies and contact data ----

TEST_F(PhysicsScene, KinematicBodyMovedByItsTransformPushesDynamicOne) {
    Floor();
    auto& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>();
    auto& crateLog = crate.AddComponent<ContactLog>();

    auto& pusher = GameObject::Create("Pusher");
    pusher.transform().SetPosition({-3, 0.6f, 0});
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>();
    Steps(20);
    ASSERT_NEAR(crate.transform().position().x, 0.0f, 0.01f);

    for (int frame = 1; frame <= 60; ++frame) {
        pusher.transform().SetPosition({-3 + 0.05f * frame, 0.6f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f)
        << "the body must not move a kinematic transform";
    EXPECT_GT(crate.transform().position().x, 0.9f);
    EXPECT_THAT(crateLog.FramesOf("CollisionEnter").size(), 2u);  // the floor, then the pusher
}

TEST_F(PhysicsScene, ContactsReachBothObjectsWithNormalsFromTheOtherBodyTowardsThisOne) {
    auto& floor = Floor();
    auto& floorLog = floor.gameObject().AddComponent<ContactLog>();
    // The body is on the ball's root, its collider on a child: both objects hear of the contact.
    auto& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({0, 2, 0});
    ball.AddComponent<Rigidbody>();
    auto& ballLog = ball.AddComponent<ContactLog>();
    auto& skin = GameObject::Create("Skin", &ball.transform());
    skin.AddComponent<SphereCollider>();
    auto& skinLog = skin.AddComponent<ContactLog>();

    Steps(60);
    ASSERT_EQ(ballLog.Count("CollisionEnter"), 1u);
    ASSERT_EQ(skinLog.Count("CollisionEnter"), 1u);
    ASSERT_EQ(floorLog.Count("CollisionEnter"), 1u);

    const Collision& ballSees = ballLog.collisionEnters.front();
    EXPECT_EQ(ballSees.gameObject.get(), &floor.gameObject());
    EXPECT_EQ(ballSees.collider.get(), &floor);
    const Collision& floorSees = floorLog.collisionEnters.front();
    EXPECT_EQ(floorSees.gameObject.get(), &skin);
    ASSERT_FALSE(ballSees.contacts.empty());
    ASSERT_FALSE(floorSees.contacts.empty());
    for (const auto& contact : ballSees.contacts) {
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
        EXPECT_EQ(contact.thisCollider.get(), skin.GetComponent<SphereCollider>());
        EXPECT_EQ(contact.otherCollider.get(), &floor);
    }
    for (const auto& contact : floorSees.contacts) EXPECT_NEAR(contact.normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsScene, CopyingABodyLeavesTheOriginalUndisturbed) {
    Floor();
    auto& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>();
    Steps(300);  // long enough to fall asleep
    const Vector3 resting = crate.transform().position();
    // Copying reads every field of the original; rebuilding its shape for that would wake it and
    // drop its resting contacts. The copies fall far away, each on its own.
    for (int copy = 1; copy <= 30; ++copy) {
        GameObject::Instantiate(crate, Vector3(100.0f * copy, 0.5f, 0), Quaternion::identity());
        Steps(1);
    }
    const Vector3 now = crate.transform().position();
    EXPECT_EQ(now.x, resting.x);
    EXPECT_EQ(now.y, resting.y);
    EXPECT_EQ(now.z, resting.z);
}

// ---- Code that moves a sleeping body ----

// A crate at rest on the floor, asleep: its box is on a child object, the crate is a child of a
// holder, and a mount on the crate and a shelf elsewhere are there to move things under.
struct SleepingCrate {
    GameObject& holder;
    GameObject& crate;
    GameObject& box;
    GameObject& mount;  // on the crate, 2.5 m up
    GameObject& shelf;  // a root 2.5 m up
};

struct WakeCase {
    std::string name;
    std::function<void(SleepingCrate&)> move;
    float restingHeight;  // of the crate, once it has come to rest again
};

class PhysicsWake : public PhysicsScene, public ::testing::WithParamInterface<WakeCase> {};

// However code moves it, the sleeping crate takes the new pose at the next step, wakes and falls
// back onto the floor.
TEST_P(PhysicsWake, ASleepingBodyMovedByCodeWakesAndFallsBack) {
    Floor();
    auto& holder = GameObject::Create("Holder");
    auto& crate = GameObject::Create("Crate", &holder.transform());
    crate.transform().SetLocalPosition({0, 0.5f, 0});
    crate.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto& box = GameObject::Create("Box", &crate.transform());
    box.AddComponent<BoxCollider>();
    auto& mount = GameObject::Create("Mount", &crate.transform());
    mount.transform().SetLocalPosition({0, 2.5f, 0});
    auto& shelf = GameObject::Create("Shelf");
    shelf.transform().SetPosition({0, 2.5f, 0});
    Steps(300);  // long enough to fall asleep
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.01f);

    SleepingCrate scene{holder, crate, box, mount, shelf};
    GetParam().move(scene);
    const float moved = crate.transform().position().y;
    Steps(5);
    EXPECT_LT(crate.transform().position().y, moved - 0.01f) << "still asleep where code put it";
    Steps(200);
    EXPECT_NEAR(crate.transform().position().y, GetParam().restingHeight, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    , PhysicsWake,
    ::testing::Values(
        WakeCase{"ItsOwnTransform",
                 [](SleepingCrate& s) {
                     s.crate.transform().SetPosition({0, 3, 0});
                 },
                 0.5f},
        WakeCase{"ItsParent",
                 [](SleepingCrate& s) {
                     s.holder.transform().SetPosition({0, 2.5f, 0});
                 },
                 0.5f},
        // The box 2.5 m above the crate's origin: the crate rests 2.5 m lower.
        WakeCase{"ItsColliderBelowIt",
                 [](SleepingCrate& s) {
                     s.box.transform().SetLocalPosition({0, 2.5f, 0});
                 },
                 -2.0f},
        WakeCase{"ItsColliderReparented",
                 [](SleepingCrate& s) { s.box.transform().SetParent(&s.mount.transform(), false); }, -2.0f},
        WakeCase{"ItselfReparented",
                 [](SleepingCrate& s) { s.crate.transform().SetParent(&s.shelf.transform(), false); }, 0.5f},
        // Twice as large, lifted clear of the floor: it rests on a box of size 2.
        WakeCase{"ScaledUp",
                 [](SleepingCrate& s) {
                     s.crate.transform().SetLocalScale({2, 2, 2});
                     s.crate.transform().SetPosition({0, 3, 0});
                 },
                 1.0f},
        WakeCase{"ItsColliderCentreMoved",
                 [](SleepingCrate& s) {
                     s.box.GetComponent<BoxCollider>()->SetCenter({0, 2.5f, 0});
                 },
                 -2.0f},
        WakeCase{"ItsColliderShrunk",
                 [](SleepingCrate& s) {
                     s.box.GetComponent<BoxCollider>()->SetSize({1, 0.5f, 1});
                 },
                 0.25f},
        WakeCase{"MovedWhileInactive",
                 [](SleepingCrate& s) {
                     s.crate.SetActive(false);
                     s.crate.transform().SetPosition({0, 3, 0});
                     s.crate.SetActive(true);
                 },
                 0.5f}),
    CaseName());

// A layer switched off against the floor's while the crate sleeps on it lets it fall through.
TEST_F(PhysicsScene, ASleepingBodyWhoseLayerStopsTouchingFallsThrough) {
    Floor();
    auto& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>();
    PhysicsWorld::current().IgnoreLayerCollision(0, 8);
    Steps(300);
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.01f);
    crate.SetLayer(8);
    Steps(30);
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

// Asleep, crates keep their contacts while others begin and end around them: one crate lands
// on a sleeping one, another is lifted off the floor by code and falls back.
TEST_F(PhysicsScene, SleepingContactsLastWhileOthersBeginAndEnd) {
    auto& floorLog = Floor().gameObject().AddComponent<ContactLog>();
    auto& below = Crate("Below", {-3, 0.5f, 0}).gameObject();
    auto& lifted = Crate("Lifted", {3, 0.5f, 0}).gameObject();
    auto& belowLog = below.AddComponent<ContactLog>();
    Steps(300);  // both asleep
    Crate("Above", {-3, 2, 0});
    Steps(300);
    lifted.transform().SetPosition({3, 3, 0});
    Steps(300);
    auto seen = [](const ContactLog& log) {
        std::vector<std::string> lines;
        for (const auto& entry : log.entries) lines.push_back(entry.hook + " " + entry.other);
        return lines;
    };
    EXPECT_THAT(seen(floorLog), ElementsAre("CollisionEnter Below", "CollisionEnter Lifted",
                                            "CollisionExit Lifted", "CollisionEnter Lifted"));
    EXPECT_THAT(seen(belowLog), ElementsAre("CollisionEnter Floor", "CollisionEnter Above"));
    EXPECT_NEAR(lifted.transform().position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsScene, BrokenBodySettingsAreReportedAndReplaced) {
    LogCapture log;
    auto& ball = Ball({0, 1, 0});
    auto& body = *ball.attachedRigidbody();
    body.SetMass(-2.0f);
    EXPECT_TRUE(log.Contains("Rigidbody mass must be positive", LogLevel::Error));
    EXPECT_EQ(body.mass(), 1.0f);
    PhysicsWorld::current().IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(log.Contains("Physics layers are 0 to 31", LogLevel::Error));
    Steps(5);
    EXPECT_LT(Height(ball), 1.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(PhysicsScene, AJumpTweenMovesTheBodyOnlyOnPhysicsSteps) {
    auto& ball = Ball({0, 1, 0});
    ball.attachedRigidbody()->SetUseGravity(false);
    RigidbodyTweens::Jump(*ball.attachedRigidbody(), {0, 1, 10}, 2.0f, 1, 0.5f);
    Time::SetTimeScale(0.0f);
    Steps(10);
    EXPECT_NEAR(ball.transform().position().z, 0.0f, 1e-4f);  // no fixed steps while time stands still
    Time::SetTimeScale(1.0f);
    Steps(15);
    EXPECT_GT(ball.transform().position().y, 1.5f);  // in the air halfway
    Steps(30);
    EXPECT_NEAR(ball.transform().position().z, 10.0f, 0.05f);
}

}  // namespace
}  // namespace engine
