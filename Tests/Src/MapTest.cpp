/*
 * Checks what surrounds a match: the stadium's theme, aim marker and walls, the placeholders,
 * gems, obstacles and crowd, and the allies. MapWorld loads a small stadium scene and runs two
 * frames, after which the level is built on Home and its placeholders have been replaced. Tests
 * then place their own objects, run a few frames for physics and triggers to act, and compare
 * positions, velocities or log lines. The expected numbers rest on the 1/60 s frame and the 0.02 s
 * physics step, so changing either shifts them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "Animation/Animator.h"
#include "Effects/Material.h"
#include "Effects/MeshRenderer.h"
#include "Effects/ParticleSystem.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Physics/BoxCollider.h"
#include "Physics/ContactPoint.h"
#include "Physics/Rigidbody.h"
#include "Physics/SphereCollider.h"
#include "Src/Scripts/Ally.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Map/Map.h"
#include "Src/Scripts/Map/MapMain.h"
#include "Src/Scripts/Obstacle.h"
#include "Src/Scripts/PlaceHolder.h"
#include "Src/Scripts/Player/Player.h"
#include "Src/Scripts/Public.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Compares axis by axis, so each may be off by the tolerance. A failure does not stop the test and
// is reported at these lines rather than at the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A small stadium (Tests/Fixtures/Map) with a game controller, a player and a ball; the level
// template Map0 is built on Home with one placeholder of each category and ten crowd members.
// The props' templates are the game's own.
class MapWorld : public ::testing::Test {
protected:
    MapWorld()
        : dataDir_(std::filesystem::temp_directory_path() / ("striker-map-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dataDir_);
        engine::WorldSettings settings;
        settings.dataDir = dataDir_;
        // Fixes the random choices; the crowd test depends on what this seed gives.
        settings.seed = 7;
        settings.resourceRoots = {std::string(STRIKER_TEST_FIXTURES) + "/Map", STRIKER_RESOURCES_DIR};
        // The service root is not booted here, so the stadium runs without it.
        settings.runBootHooks = false;
        world_ = std::make_unique<engine::World>(settings);
        world_->LoadScene("Scenes/Stadium");
        Frames(2);
    }
    ~MapWorld() override {
        world_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_->Frame(1.0 / 60);
    }
    engine::World& world() { return *world_; }
    static Game& game() { return *OVBehaviour::GAME; }
    static MapMain& stadium() { return *game().mapMain; }
    static GameObject& Child(const GameObject& parent, std::string_view path) {
        auto* found = parent.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    // A body that only touches: kinematic, so it stays where it is put.
    static GameObject& Toucher(const char* tag, const Vector3& position, float radius = 0.5f) {
        // The tag serves as the name too. The object stays in the scene until the caller destroys
        // it, which matters when the next case uses the same spot.
        auto& object = GameObject::Create(tag);
        object.SetTag(tag);
        object.transform().SetPosition(position);
        object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& collider = object.AddComponent<engine::SphereCollider>();
        collider.SetRadius(radius);
        // A trigger reports the overlap without pushing the other body, so velocities measured in
        // a test come from the game's own forces.
        collider.SetIsTrigger(true);
        return object;
    }

    engine::LogCapture log_;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::World> world_;
};

// Must stay identical to the text the stadium logs when it has too few pitch materials, or the
// checks that expect no such line would pass for the wrong reason.
constexpr std::string_view kFewMaterials = "La map n'est pas normal, qui a fait ça ? purée...";

TEST_F(MapWorld, StadiumStartHidesTheStandsShowsTheRoadAndTakesTheLevelTheme) {
    EXPECT_FALSE(stadium().Tribune->activeSelf());
    EXPECT_TRUE(stadium().ABGameObjectRoad->activeSelf());
    EXPECT_FALSE(log_.Contains(kFewMaterials));
    ASSERT_TRUE(game().map);
    EXPECT_EQ(game().map->colorMap, ColorMap::Orange);
    // Orange is number 4 among the colours, so its pitch is the fifth material.
    EXPECT_EQ(stadium().meshRenderer->sharedMaterial(), stadium().materials[4].get());
}

TEST_F(MapWorld, FewerThanFiveMaterialsIsReportedOnceAtStart) {
    // 4 and 5 lie on either side of the limit: the first must be reported, the second not.
    for (size_t count : {4u, 5u}) {
        log_.Clear();
        auto& other = GameObject::Create("OtherStadium");
        // The materials are added after the component but before the next frame, in time for its
        // check at start.
        auto& component = other.AddComponent<MapMain>();
        for (size_t i = 0; i < count; ++i) {
            component.materials.push_back(engine::Resources::Load<engine::Material>("Materials/Pitch/Green"));
        }
        Frames(1);
        EXPECT_EQ(log_.Count(kFewMaterials), count < 5 ? 1u : 0u) << count;
    }
}

TEST_F(MapWorld, AThemeWithoutAMaterialIsReportedAndLeavesThePitch) {
    auto* before = stadium().meshRenderer->sharedMaterial();
    // Leaves indexes 0 to 3, while the level's Orange theme asks for index 4.
    stadium().materials.resize(4);
    stadium().UpdateColor();
    EXPECT_TRUE(log_.Contains("MapMain: no pitch material for colour 4", engine::LogLevel::Error));
    EXPECT_EQ(stadium().meshRenderer->sharedMaterial(), before);
}

TEST_F(MapWorld, HomeBringsBackNetWallsAndColliderAndTheLevelRestoresNormalTime) {
    // What an offensive final shot leaves behind, in slow motion.
    stadium().Net->SetActive(false);
    stadium().NetCollision->SetActive(false);
    const auto& walls = stadium().Walls->transform();
    // Hides two walls that are not neighbours, so that bringing back just the first, or a single
    // run of them, would not pass.
    walls.GetChild(0)->gameObject().SetActive(false);
    walls.GetChild(2)->gameObject().SetActive(false);
    game().SlowMotion(0.01f);

    // Home is already the current state and repeating a state does nothing, so the test goes
    // through another screen to enter it again.
    game().state(Game::States::SkinBalls);
    Game::Home();
    Frames(1);
    EXPECT_TRUE(stadium().Net->activeSelf());
    EXPECT_TRUE(stadium().NetCollision->activeSelf());
    for (size_t i = 0; i < walls.childCount(); ++i)
        EXPECT_TRUE(walls.GetChild(i)->gameObject().activeSelf()) << i;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(MapWorld, PlacementAimSlidesTheMarkerWithinItsRangeAndRemembersIt) {
    struct Case {
        float p, x;
    };
    // The cases fit x = -p / 4 held between -0.95 and 0.95: -2 gives 0.5, while 4 would give -1
    // and -10 would give 2.5, so both stop at the edge.
    for (const auto& c : {Case{4, -0.95f}, Case{-2, 0.5f}, Case{0, 0}, Case{-10, 0.95f}}) {
        stadium().PlacementAim(c.p);
        ExpectNear(stadium().aim->localPosition(), {c.x, 0.2f, 0});
        // The marker's frame sits at (0, 1, 100), scaled (4, 2, 1).
        ExpectNear(stadium().AimPosition(), {4 * c.x, 1.4f, 100});
        // For x = 0.5 the world point is 4 * 0.5 = 2 across, 1 + 2 * 0.2 = 1.4 up and 100 along.
        // The controller must hand on the same point.
        ExpectNear(game().AimPosition(), stadium().AimPosition());
    }
}

TEST_F(MapWorld, PlaceholdersTurnIntoTheirTemplatesUnrotatedUnderTheirParent) {
    const auto& props = Child(game().map->gameObject(), "Props");
    EXPECT_EQ(game().map->GetComponentInChildren<PlaceHolder>(true), nullptr);
    struct Case {
        const char* name;
        const char* tag;
        int layer;
        Vector3 position;
    };
    const Case cases[] = {{"Opponent", "Opponent", 9, {1, 0, 20}},
                          {"BigOpponent", "Opponent", 9, {-1, 0, 30}},
                          {"Ally", "Ally", 0, {2, 0, 40}},
                          {"Obstacle", "Obstacle", 0, {-2, 0, 50}}};
    // The exact count shows that each marker left one object behind and that no marker remains
    // beside it.
    ASSERT_EQ(props.transform().childCount(), std::size(cases));
    for (const auto& c : cases) {
        auto& spawned = Child(props, c.name);
        EXPECT_EQ(spawned.tag(), c.tag) << c.name;
        EXPECT_EQ(spawned.layer(), c.layer) << c.name;
        // Moved by gravity since: compare across the pitch only. Allies and opponents turn to the
        // ball on their own from their first frame on (a waiting opponent shuffles a little).
        const bool turns = spawned.CompareTag("Ally") || spawned.CompareTag("Opponent");
        // Opponents get 0.1 of room for their shuffle; the others must stand within a thousandth
        // of their marker.
        const float drift = spawned.CompareTag("Opponent") ? 0.1f : 1e-3f;
        EXPECT_NEAR(spawned.transform().position().x, c.position.x, drift) << c.name;
        EXPECT_NEAR(spawned.transform().position().z, c.position.z, drift) << c.name;
        // Only the obstacle reaches this check, since nothing turns it after it has been placed.
        if (!turns) ExpectNear(spawned.transform().forward(), Vector3::forward());
    }
}

TEST_F(MapWorld, APlaceholderWithoutTemplateIsReportedAndStays) {
    // Held in a Ref, which would be empty if the placeholder had removed itself, so the last check
    // tells whether it stayed.
    engine::Ref<GameObject> marker = &GameObject::Create("Marker");
    marker->AddComponent<PlaceHolder>().category = PlaceHolder::Category::Ally;
    Frames(1);
    EXPECT_TRUE(log_.Contains("PlaceHolder: no template for category Ally", engine::LogLevel::Error));
    EXPECT_TRUE(marker);
}

TEST_F(MapWorld, APlaceholderWhoseCategoryNamesNoneIsReportedByNumber) {
    // A content file can give any number for the category.
    engine::Ref<GameObject> marker = &GameObject::Create("Marker");
    // The cast yields a value with no name in the enum. The log must then show the number, as
    // there is no name to print.
    marker->AddComponent<PlaceHolder>().category = static_cast<PlaceHolder::Category>(9);
    Frames(1);
    EXPECT_TRUE(log_.Contains("PlaceHolder: no template for category 9", engine::LogLevel::Error));
    EXPECT_TRUE(marker);
}

TEST_F(MapWorld, GemsSpinAboutTheUpAxisForEver) {
    auto* gem = engine::Resources::Load<GameObject>("Prefabs/Gem");
    auto& spinning = engine::Object::Instantiate(*gem);
    // Half a turn per second makes 3 degrees a frame, so 30 frames are 90 degrees and the gem
    // faces along x. The tolerance is less than one frame's turn, so the count of frames must be
    // exact.
    Frames(30);  // a quarter turn in 0.5 s
    ExpectNear(spinning.transform().forward(), {1, 0, 0}, 0.03f);
    // 135 frames in all make 405 degrees, one full turn and 45 degrees more, which points halfway
    // between x and z. Going past a full turn shows that the spin does not stop there.
    Frames(105);  // 2.25 s: the second turn, an eighth of the way
    ExpectNear(spinning.transform().forward(), Vector3(1, 0, 1).normalized(), 0.03f);
}

TEST_F(MapWorld, GemsVanishWhenThePlayerOrTheBallTouchesThem) {
    auto* gem = engine::Resources::Load<GameObject>("Prefabs/Gem");
    // The opponent is the counterexample: it touches the gem in the same way and must leave it in
    // place.
    for (const char* tag : {"Player", "Ball", "Opponent"}) {
        engine::Ref<GameObject> placed =
            &engine::Object::Instantiate(*gem, Vector3(0, 50, 0), engine::Quaternion::identity());
        auto& toucher = Toucher(tag, {0, 50, 0});
        // Gives physics time to find the overlap and the gem time to be removed.
        Frames(3);
        EXPECT_EQ(!placed, std::string_view(tag) != "Opponent") << tag;
        engine::Object::Destroy(&toucher);
        // A gem is left to remove only after the opponent's case; for the other two the Ref is
        // already empty.
        engine::Object::Destroy(placed.get());
        Frames(1);
    }
}

// A weightless obstacle: on a mass of 1 a force of F newtons adds F / 50 m/s in one 0.02 s step.
Obstacle& FloatingObstacle(const Vector3& position, float mass = 1) {
    auto& object = GameObject::Create("Crate");
    object.transform().SetPosition(position);
    auto& body = object.AddComponent<engine::Rigidbody>();
    // Without gravity the body's speed comes from the force under test alone, however many frames
    // pass.
    body.SetUseGravity(false);
    body.SetMass(mass);
    object.AddComponent<engine::BoxCollider>();
    return object.AddComponent<Obstacle>();
}

TEST_F(MapWorld, AShockBlastKnocksObstaclesUpAndAwayFromThePlayer) {
    struct Case {
        const char* tag;
        Vector3 position;  // the player stands at the origin
        Vector3 velocity;
    };
    // A push of 750 N upwards gives 750 / 50 = 15 m/s. Sideways it is 200 N along the level
    // direction away from the player: (3, 0, 4) has length 5, so the parts are 0.6 and 0.8 of 4
    // m/s, or 2.4 and 3.2. The red card has the same kind of trigger but must not move anything.
    const Case cases[] = {{"Shock", {0, 3, 0}, {0, 15, 0}},  // straight above: no sideways part
                          {"Shock", {3, 0, 4}, {0.6f * 200 / 50, 15, 0.8f * 200 / 50}},
                          {"RedCard", {0, 6, 0}, {0, 0, 0}}};
    OVBehaviour::PLAYER->transform().SetPosition(Vector3::zero());  // Home put it at its start mark
    for (const auto& c : cases) {
        auto& obstacle = FloatingObstacle(c.position);
        auto& blast = Toucher(c.tag, c.position, 2);
        // Four frames span several physics steps, yet the expected speed is that of one push. A
        // blast that pushed on every step of contact would exceed it.
        Frames(4);
        ExpectNear(obstacle.GetComponent<engine::Rigidbody>()->velocity(), c.velocity, 0.01f);
        engine::Object::Destroy(&blast);
        engine::Object::Destroy(&obstacle.gameObject());
        Frames(1);
    }
}

TEST_F(MapWorld, AnEjectedObstacleSparksAndFliesBackFromTheContact) {
    auto& spark = GameObject::Create("Spark");
    spark.AddComponent<engine::ParticleSystem>();
    // The mass of 2 halves the effect of a force: the expected 10 m/s takes 1000 N, as 1000 / 50 /
    // 2 = 10.
    auto& obstacle = FloatingObstacle({5, 40, 5}, 2);
    obstacle.hitEffect = spark.GetComponent<engine::ParticleSystem>();
    engine::ContactPoint contact;
    contact.point = {5, 40, 5};
    contact.normal = {0, 0, 1};
    obstacle.GetEjected(contact);
    Frames(2);
    // The contact normal points along +z and the obstacle must leave along -z, against it.
    ExpectNear(obstacle.GetComponent<engine::Rigidbody>()->velocity(), {0, 0, -10}, 0.01f);
    size_t sparks = 0;
    for (auto* root : world().activeScene().GetRootGameObjects()) {
        // The copy has the same name as the effect it was made from, so the original is told apart
        // by its address.
        if (root->name() != "Spark" || root == &spark) continue;
        ++sparks;
        // The spark appears one unit above the contact point: 40 becomes 41.
        ExpectNear(root->transform().position(), {5, 41, 5});
    }
    EXPECT_EQ(sparks, 1u);
}

TEST_F(MapWorld, CrowdMembersPickOneOfThreeIdleAnimations) {
    std::set<int> picked;
    for (auto* member : game().map->GetComponentsInChildren<Public>()) {
        const int idle = member->anim->GetInteger("AnimationIdle");
        EXPECT_TRUE(idle >= 1 && idle <= 3) << idle;
        picked.insert(idle);
    }
    // Ten random picks could miss one of the three values, so this full set holds for the fixed
    // seed and may need another look if the order of random draws changes.
    EXPECT_EQ(picked, (std::set<int>{1, 2, 3}));
}

TEST_F(MapWorld, AnAllyWavesKeepsFacingTheBallAndStopsOnAPass) {
    auto* ally = game().map->GetComponentInChildren<Ally>();
    ASSERT_NE(ally, nullptr);
    auto* animator = ally->GetComponentInChildren<engine::Animator>();
    EXPECT_EQ(animator->currentStateName(), "Sign");
    auto& ball = OVBehaviour::PLAYER->ball->transform();
    // Direction to the ball on the ground plane. The height is dropped, so the ally turns without
    // leaning towards a high ball.
    const auto facing = [&] {
        const auto here = ally->transform().position();
        const auto there = ball.position();
        return Vector3(there.x - here.x, 0, there.z - here.z).normalized();
    };
    ExpectNear(ally->transform().forward(), facing());

    // Stops the wave and takes the body out of physics: kinematic and free of gravity, it can no
    // longer be pushed or fall.
    ally->DontMove();
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Stop");
    auto* body = ally->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    // Moves the ball 10 across and 3 up. With the height ignored the direction is (10, 0, 0),
    // which normalises to (1, 0, 0), so the ally must still turn to the ball after it has stopped.
    ball.SetPosition(ally->transform().position() + Vector3(10, 3, 0));
    Frames(1);
    ExpectNear(ally->transform().forward(), {1, 0, 0});
}

}  // namespace
