/*
 * Loads the game's real scene and level templates into an engine world and checks that they are
 * complete, wired together and free of logged errors. Each test gets its own GameContent fixture,
 * whose constructor boots the world, loads the scene and runs two frames, so a test body begins on
 * a scene that has already started. Tests reach the objects through the statics of OVBehaviour and
 * the fields of the Game, and the world advances only when Frames is called. The log capture is in
 * place before the load, so an error in the content appears as text when ErrorLines is compared
 * with an empty string.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Effects/MeshRenderer.h"
#include "Effects/SkinnedMeshRenderer.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Screen.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Packages/RatePopup/Scripts/OVRatePopup.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Map/Map.h"
#include "Src/Scripts/Map/MapMain.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Menus/MenuHome.h"
#include "Src/Scripts/Menus/MenuLose.h"
#include "Src/Scripts/Menus/MenuSkinBalls.h"
#include "Src/Scripts/Menus/MenuSkinPlayer.h"
#include "Src/Scripts/Menus/MenuWin.h"
#include "Src/Scripts/Movable.h"
#include "Src/Scripts/Net.h"
#include "Src/Scripts/PanController.h"
#include "Src/Scripts/PlaceHolder.h"
#include "Src/Scripts/Player/Player.h"
#include "Touch/TouchSystem.h"
#include "UI/Button.h"
#include "UI/RectTransform.h"
#include "UI/TextLabel.h"
#include "UI/UISystem.h"

namespace {

using engine::GameObject;

// Template names count from 0, so a loop below this bound visits Maps/Map0 to Maps/Map9.
constexpr int kLevelTemplates = 10;

// The real game scene and templates from Src/Resources, with the service root booted as in the game
// (the screens' labels are translated by its localisation manager).
class GameContent : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's saved data.
    GameContent()
        : dataDir_(std::filesystem::temp_directory_path() / ("striker-content-" + std::to_string(getpid()))) {
        // A process that ended without its destructor can leave a folder under the same id.
        // Progress stored there would start the game on another level than the first.
        std::filesystem::remove_all(dataDir_);
        engine::WorldSettings settings;
        settings.dataDir = dataDir_;
        settings.seed = 7;
        settings.resourceRoots = {STRIKER_RESOURCES_DIR};
        settings.runBootHooks = true;
        world_ = std::make_unique<engine::World>(settings);
        world_->LoadScene("Scenes/Game");
        // The tests count on Home being entered and the first level being built by the end of
        // these frames.
        Frames(2);
    }
    ~GameContent() override {
        // The world goes before the folder, so nothing in it can write there after the removal.
        world_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    // Steps are a fixed 1/60 s whatever the real time taken, so 30 frames are half a second of
    // game time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_->Frame(1.0 / 60);
    }
    // Returns the texts rather than a flag or a count, so a failed comparison with "" prints the
    // offending messages. Lines of other levels are left out.
    static std::string ErrorLines(const engine::LogCapture& log) {
        std::string errors;
        for (const auto& line : log.lines()) {
            if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
        }
        return errors;
    }
    // Dereferences the static without a check, which is why the tests about loading and wiring
    // assert GAME first.
    static Game& game() { return *OVBehaviour::GAME; }

    engine::LogCapture log_;  // installed before the scene loads

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::World> world_;
};

// Starts from an empty data folder, so the stored progress is that of a new player. Labels count
// levels from 1 and templates from 0: "Level 1" goes with Map0.
TEST_F(GameContent, TheSceneLoadsWithoutErrorAndEntersHomeOnLevelOne) {
    EXPECT_EQ(ErrorLines(log_), "");
    ASSERT_TRUE(OVBehaviour::GAME);
    EXPECT_EQ(game().state(), Game::States::Home);
    ASSERT_TRUE(game().map);
    EXPECT_EQ(game().map->name(), "Map0");
    EXPECT_EQ(game().map->transform().parent(), &game().mapMain->transform());
    // The size is a fatal check because an empty list would let the loop below pass without
    // looking at a label.
    ASSERT_EQ(game().levelCounters.size(), 2u);
    for (const auto& label : game().levelCounters) {
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "Level 1");
    }
}

TEST_F(GameContent, TheControllerAndTheSharedReferencesAreWired) {
    ASSERT_TRUE(OVBehaviour::GAME);
    EXPECT_TRUE(OVBehaviour::DATAMANAGER && OVBehaviour::RESOURCESMANAGER && OVBehaviour::CAM);
    ASSERT_TRUE(OVBehaviour::PLAYER);
    EXPECT_TRUE(OVBehaviour::PLAYER->CompareTag("Player"));
    ASSERT_TRUE(OVBehaviour::PLAYER->ball);
    EXPECT_TRUE(OVBehaviour::PLAYER->ball->CompareTag("Ball"));
    EXPECT_TRUE(game().menuHome && game().menuGame && game().menuLose && game().menuWin &&
                game().menuSkinBalls && game().menuSkinPlayer);
    EXPECT_TRUE(game().ratePopup);
    ASSERT_TRUE(game().net);
    EXPECT_TRUE(game().net->CompareTag("Net"));
    EXPECT_TRUE(game().menuHome->bonusMenuReward);
    // Every screen button must be hit by a touch: it needs its own rectangle.
    for (const auto& button : {game().menuHome->bPlay, game().menuHome->bSetting, game().menuHome->bSkinBalls,
                               game().menuHome->bSkinPlayer, game().menuLose->bRetry, game().menuLose->bSkip,
                               game().menuWin->bNext}) {
        ASSERT_TRUE(button);
        EXPECT_NE(button->GetComponent<engine::RectTransform>(), nullptr) << button->name();
    }
}

// Counts the drag phases that reach its object.
class DragWitness : public Movable {
public:
    // Separate counters let the test tell a drag that never began from one that never ended or
    // ended twice.
    int downs = 0, deltas = 0, ups = 0;
    void GesturePanDown() override { ++downs; }
    // The distances are ignored, as only the number of calls matters here.
    void GesturePanDelta(float, float) override { ++deltas; }
    void GesturePanUp() override { ++ups; }
};

TEST_F(GameContent, ADragReachesThePlayerUnderTheGameController) {
    ASSERT_TRUE(OVBehaviour::PLAYER);
    EXPECT_TRUE(OVBehaviour::PLAYER->transform().IsChildOf(game().transform()));
    // The witness sits on the player's own object, so what it counts shows that drags get as far
    // as the player.
    auto& witness = OVBehaviour::PLAYER->gameObject().AddComponent<DragWitness>();
    game().GetComponent<PanController>()->Reset();  // collects the receivers again, the witness with them

    // Plays one drag as touch events for finger 0, with a frame after each so that every phase is
    // handled in its own frame.
    auto& touches = engine::World::current().System<engine::TouchSystem>();
    touches.Down(0, engine::Vector2(600, 1800));
    Frames(1);
    for (float x : {650.0f, 700.0f, 760.0f}) {
        touches.Move(0, engine::Vector2(x, 1800));
        Frames(1);
    }
    touches.Up(0, engine::Vector2(760, 1800));
    Frames(1);
    EXPECT_EQ(witness.downs, 1);
    // Three moves are sent and at least two must arrive as deltas, so one may go unreported
    // without failing the test. The start and the end must each arrive exactly once.
    EXPECT_GE(witness.deltas, 2);
    EXPECT_EQ(witness.ups, 1);
}

TEST_F(GameContent, TheStadiumHoldsItsThemesNetAndWalls) {
    const MapMain& stadium = *game().mapMain;
    EXPECT_EQ(stadium.materials.size(), MapMain::kColorCount);
    ASSERT_TRUE(stadium.meshRenderer && stadium.aim && stadium.FractureWall && stadium.Sphere);
    // The number of the level's colour is the index of its pitch material.
    const auto theme = static_cast<size_t>(game().map->colorMap);
    // Compares addresses: the pitch has to use the very material from the list, not one that
    // merely looks the same.
    EXPECT_EQ(stadium.meshRenderer->sharedMaterial(), stadium.materials[theme].get());
    ASSERT_TRUE(stadium.Net && stadium.NetCollision && stadium.Walls);
    EXPECT_TRUE(stadium.NetCollision->CompareTag("Net"));
    const auto& walls = stadium.Walls->transform();
    EXPECT_GE(walls.childCount(), 13u);
    // Takes in every child, so an object of another kind placed under Walls fails the test as
    // well.
    for (size_t i = 0; i < walls.childCount(); ++i)
        EXPECT_TRUE(walls.GetChild(i)->gameObject().CompareTag("Wall"));
    EXPECT_FALSE(stadium.Tribune->activeSelf());
    EXPECT_TRUE(stadium.ABGameObjectRoad->activeSelf());
}

struct LevelContent {
    size_t opponents = 0, bigOpponents = 0, allies = 0, obstacles = 0, shootingZones = 0;
    // Survey leaves this at 0. The test fills it from the template, because the built copy no
    // longer holds the placeholders it is measured from.
    float length = 0;
};

LevelContent Survey(const GameObject& level) {
    LevelContent content;
    level.VisitSubtree(true, [&](const GameObject& object) {
        // Both the tag and the layer must be right, so an opponent on another layer is not counted
        // and shows up as a shortfall.
        const bool opponent = object.CompareTag("Opponent") && object.layer() == 9;
        // Each condition adds 0 or 1. A name such as "BigOpponent" does not start with "Opponent",
        // so no object is counted in both fields, and a suffix on the name does no harm.
        content.opponents += opponent && object.name().starts_with("Opponent");
        content.bigOpponents += opponent && object.name().starts_with("BigOpponent");
        content.allies += object.CompareTag("Ally");
        content.obstacles += object.CompareTag("Obstacle");
        content.shootingZones += object.CompareTag("CanShoot");
        return true;
    });
    return content;
}

// How far the placeholders spread along the run, as the template lays them out.
float RunLength(const Map& level) {
    // Starting from the opposite extremes lets the first marker replace both values. Markers at z
    // 20, 35 and 50 give 50 - 20 = 30. The level must hold at least one placeholder for the result
    // to mean anything.
    float nearest = std::numeric_limits<float>::max(), farthest = std::numeric_limits<float>::lowest();
    for (const auto* marker : level.GetComponentsInChildren<PlaceHolder>(true)) {
        nearest = std::min(nearest, marker->transform().position().z);
        farthest = std::max(farthest, marker->transform().position().z);
    }
    return farthest - nearest;
}

TEST_F(GameContent, EveryLevelTemplateBuildsItsPropsWithoutError) {
    // Drops what the scene load logged, so the error check in the loop speaks only of the
    // templates.
    log_.Clear();
    LevelContent first, last;
    for (int i = 0; i < kLevelTemplates; ++i) {
        const std::string path = "Maps/Map" + std::to_string(i);
        auto* level = engine::Resources::Load<Map>(path);
        ASSERT_NE(level, nullptr) << path;
        // Builds a copy under the stadium, where the game keeps its own level, and leaves the
        // loaded template with its placeholders for RunLength.
        auto& built = engine::Object::Instantiate(level->gameObject(), &game().mapMain->transform());
        Frames(1);  // the placeholders turn into their templates
        EXPECT_EQ(ErrorLines(log_), "") << path;
        // No placeholder may be left, inactive ones included; one that stays did not find its
        // template.
        EXPECT_EQ(built.GetComponentInChildren<PlaceHolder>(true), nullptr) << path;
        auto content = Survey(built);
        content.length = RunLength(*level);
        // The first level is the gentle one: its big opponents come from the second level on.
        EXPECT_TRUE(content.opponents && (content.bigOpponents || i == 0) && content.allies &&
                    content.obstacles)
            << path;
        EXPECT_EQ(content.shootingZones, 1u) << path;
        // After the loop these hold Map0 and Map9. The levels between are checked one by one but
        // not compared with each other.
        if (i == 0) first = content;
        last = content;
        // The frame after Destroy lets the copy go before the next level is built in the same
        // place.
        engine::Object::Destroy(&built);
        Frames(1);
    }
    // Later levels are harder: more opposition, standing closer together, and fewer allies.
    const auto opposition = [](const LevelContent& level) { return level.opponents + level.bigOpponents; };
    EXPECT_GT(opposition(last), opposition(first));
    // Compares the run length per opponent. A run of 100 with 10 opponents gives 10 each, and one
    // of 120 with 20 gives 6, so the second is denser although it is longer.
    EXPECT_LT(last.length / static_cast<float>(opposition(last)),
              first.length / static_cast<float>(opposition(first)));
    EXPECT_LT(last.allies, first.allies);
}

}  // namespace

namespace {

TEST_F(GameContent, TheRatePopupShowsAboveTheScreensAndTakesARating) {
    unsetenv("DISPLAY");  // the store page goes to no desktop
    unsetenv("WAYLAND_DISPLAY");
    ASSERT_TRUE(game().ratePopup);
    OVRatePopup& popup = *game().ratePopup;
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // A list rather than a flag tells apart no report, one report and a repeated one.
    std::vector<bool> outcomes;
    popup.onComplete.AddListener([&](bool submitted) { outcomes.push_back(submitted); });
    popup.Show();
    Frames(1);
    auto& ui = engine::World::current().System<engine::UISystem>();
    // Asks which button a touch at the centre of the screen would hit. It must belong to the
    // popup, or touches would fall through to the screen beneath.
    const auto topmost = ui.ButtonAt({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
    ASSERT_TRUE(topmost);
    EXPECT_TRUE(topmost->GetComponentInParent<OVRatePopup>()) << "the popup catches the touches";
    // No frame runs between this click and the checks, so the rating must be reported and the
    // popup hidden within the click itself.
    EXPECT_TRUE(ui.ClickButton("RatePopup/StarsWindow/Star4"));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(ErrorLines(log_), "");
}

// The kits tell the teams apart, and each stands out on every level's pitch colour: far enough apart
// in colour that a player sees them at a glance.
TEST_F(GameContent, EveryKitStandsOutOnEveryPitchAndFromTheOtherTeam) {
    // Reads the colour from the template's shared material without building a copy. The resource
    // must exist and carry its skinned mesh on its root object.
    auto kit = [](const char* resource) {
        auto* body =
            engine::Resources::Load<GameObject>(resource)->GetComponent<engine::SkinnedMeshRenderer>();
        return body->sharedMaterial()->color();
    };
    // Straight-line distance in red, green and blue, with alpha left out. Channels that differ by
    // 0.3, 0.4 and 0 are 0.5 apart and pass kReadable; a difference of 0.1 in each gives about
    // 0.17 and fails.
    auto apart = [](const engine::Color& a, const engine::Color& b) {
        return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
    };
    constexpr float kReadable = 0.3f;
    const std::vector<std::pair<const char*, engine::Color>> ours = {{"Skins/Skin0", kit("Skins/Skin0")},
                                                                     {"Skins/Skin1", kit("Skins/Skin1")},
                                                                     {"Skins/Skin2", kit("Skins/Skin2")},
                                                                     {"Prefabs/Ally", kit("Prefabs/Ally")}};
    const std::vector<std::pair<const char*, engine::Color>> theirs = {
        {"Prefabs/Opponent", kit("Prefabs/Opponent")}, {"Prefabs/BigOpponent", kit("Prefabs/BigOpponent")}};
    // Looks at the root objects alone, so the stadium has to stay at the top level of the scene to
    // be found.
    MapMain* mapMain = nullptr;
    for (auto* root : engine::World::current().activeScene().GetRootGameObjects()) {
        if (auto* found = root->GetComponent<MapMain>()) mapMain = found;
    }
    ASSERT_TRUE(mapMain);
    for (const auto& pitch : mapMain->materials) {
        for (const auto& [name, colour] : ours)
            EXPECT_GT(apart(colour, pitch->color()), kReadable) << name << " on " << pitch->name();
        for (const auto& [name, colour] : theirs)
            EXPECT_GT(apart(colour, pitch->color()), kReadable) << name << " on " << pitch->name();
    }
    // Pairs each kit of one side with each of the other: 4 times 2 comparisons.
    for (const auto& [name, colour] : ours) {
        for (const auto& [other, theirColour] : theirs)
            EXPECT_GT(apart(colour, theirColour), kReadable) << name << " against " << other;
    }
    // The one comparison within a side. The other skins are not held to it.
    EXPECT_GT(apart(kit("Skins/Skin0"), kit("Prefabs/Ally")), kReadable)
        << "the player stands out from his allies";
}

}  // namespace
