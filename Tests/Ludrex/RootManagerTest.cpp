/*
 * Checks the life of the service root and the state it keeps: one instance per run, launch and
 * game counts, reported events, configuration defaults and the shared cross-promotion view. Most
 * tests start a LudrexTestWorld and then read the managers through the static instance. Stored
 * player data carries over when the same world object starts again, and the launch tests build on
 * that. The configuration tests at the end of that range need no running world.
 */
#include <gtest/gtest.h>

#include "Engine/Content/JsonReflector.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/Ads.h"
#include "Ludrex/Scripts/Mmp/MmpManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "LudrexTestWorld.h"
#include "Sdk/AnalyticsSdk.h"

namespace {

using engine::LogCapture;

// Dereferences the static instance, so it may be called only while a started run has a root.
OVManager& Root() {
    return *OVManager::instance;
}

TEST(RootManager, BootsOnceBeforeTheFirstSceneAndSurvivesSceneLoads) {
    LogCapture log;
    LudrexTestWorld run;
    auto& world = run.Start();
    ASSERT_TRUE(OVManager::instance);
    EXPECT_EQ(log.Count("[Ludrex] OVManager : Initialize !"), 1u);
    EXPECT_TRUE(Root().dataManager && Root().analyticsManager && Root().mmpManager);
    EXPECT_EQ(Root().ovConfig->gameOvId, "test-game");
    world.LoadEmptyScene("Next");
    run.Frames(1);
    EXPECT_TRUE(OVManager::instance);
    // The root is alive although the new scene has no root objects, so it does not belong to the
    // active scene and is not lost with the old one.
    EXPECT_EQ(world.activeScene().rootCount(), 0u);
    EXPECT_EQ(log.Count("[Ludrex] OVManager : Initialize !"), 1u);
}

TEST(RootManager, ASecondRootDestroysItselfAndLeavesTheFirst) {
    LudrexTestWorld run;
    run.Start();
    auto* first = OVManager::instance.get();
    auto& second = engine::Object::Instantiate(*engine::Resources::Load<engine::GameObject>("OVManager"));
    engine::Ref<engine::GameObject> secondRef(&second);
    // The new root is gone by the time Instantiate returns. The reference serves only to build a
    // Ref, which then tests false.
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(OVManager::instance.get(), first);
    EXPECT_EQ(Root().dataManager->gameObject().transform().parent(), &first->transform());
}

TEST(RootManager, CountsOneLaunchPerRun) {
    LudrexTestWorld run;
    for (int launch = 1; launch <= 2; ++launch) {
        // Starting the same world object again counts as a new launch over the same stored data,
        // so the count reads 1 and then 2.
        run.Start();
        run.Frames(1);
        EXPECT_EQ(Root().GetPlayerLaunchCount(), launch);
        EXPECT_EQ(Root().IsFirstTimeAppLaunched(), launch == 1);
    }
}

TEST(RootManager, OnlyTheTwentiethLaunchWaitsForAttribution) {
    for (int launch : {19, 20, 21}) {
        LudrexTestWorld run("launch");
        run.Start();
        // The next start adds one to the stored count. Storing 19 makes it launch 20, the one case
        // with a listener waiting; 18 and 20 stored give launches 19 and 21 with none.
        Root().dataManager->SetPlayerLaunchCount(launch - 1);
        run.Stop();
        run.Start();
        run.Frames(1);
        EXPECT_EQ(Root().mmpManager->OnMmpsInit.listenerCount(), launch == 20 ? 1u : 0u) << launch;
    }
}

TEST(RootManager, ReportsOneFinishPerAcceptedStart) {
    LudrexTestWorld run;
    run.Start();
    run.Frames(1);
    // Drops events sent while booting, so the later counts cover only the game calls.
    engine::AnalyticsSdk::ClearEvents();
    auto& data = *Root().dataManager;

    Root().OnGameFinished(true);  // no game running: nothing happens
    EXPECT_TRUE(engine::AnalyticsSdk::events().empty());

    Root().OnGameStarted(3);
    Root().OnGameStarted(4);  // ignored, level included
    // The second start changes neither the count nor the level, so one game is counted and the
    // level stays 3.
    EXPECT_EQ(data.GetPlayerGameCount(), 1);
    EXPECT_EQ(Root().currentLevel(), 3);
    EXPECT_TRUE(Root().HasGameStarted());

    Root().OnGameFinished(true);
    EXPECT_FALSE(Root().HasGameStarted());
    ASSERT_EQ(engine::AnalyticsSdk::events().size(), 2u);
    // The event name carries the level of the accepted start. The ignored level 4 leaves no event,
    // which keeps the total at two.
    EXPECT_EQ(engine::AnalyticsSdk::events()[0].name, "ov_3_level_reached");
    EXPECT_EQ(engine::AnalyticsSdk::events()[1].name, "ov_level_finished");
}

TEST(RootManager, ConfigWarningsCarryThePrefixWithoutABlank) {
    LogCapture log;
    OVConfig::LogWarning("[Ads] not init");
    EXPECT_TRUE(log.Contains("[Ludrex][CONFIG][Ads] not init", engine::LogLevel::Warning));
}

TEST(RootManager, ANewConfigurationAssetHasItsDefaultValues) {
    const OVConfig config;
    EXPECT_FLOAT_EQ(config.InterstitialInterval, 20.0f);
    EXPECT_EQ(config.ABVersion, 1u);
    EXPECT_TRUE(config.UseBanners && config.UseBannersInEditor && config.ABDebugLog && config.MmpTenjin);
    EXPECT_FALSE(config.Vibration || config.SoundEffect || config.SoundMusic);
    EXPECT_EQ(config.activeLogs, OVConfig::None);
}

// Registers a cross-promotion view as that view does.
class CrossPromoRegistrar : public BaseManager {
public:
    static void Register(Ads* view) { SetCrossPromo(view); }
};

TEST(RootManager, TheCrossPromotionViewIsSharedByEveryManagerUntilItGoes) {
    LudrexTestWorld run;
    auto& world = run.Start();
    auto& view = engine::GameObject::Create("CrossPromo").AddComponent<Ads>();
    CrossPromoRegistrar::Register(&view);
    EXPECT_EQ(Root().crossPromo(), &view);
    EXPECT_EQ(BaseManager::CROSSPROMO.get(), &view);
    engine::Object::Destroy(&view.gameObject());
    // The view goes by the end of this frame. The shared reference then reads as null instead of
    // pointing at a destroyed object.
    world.Frame(1.0 / 60);
    EXPECT_EQ(Root().crossPromo(), nullptr);
}

TEST(RootManager, TheBannerSwitchesLoadUnderTheirEarlierSavedNamesToo) {
    struct Case {
        const char* content;
        bool useBanners, useBannersInEditor;
    };
    // The older names are read when the current ones are absent. In the second case only one
    // switch is given, so the editor switch keeps its default of true.
    const Case cases[] = {
        {R"({"BannerDisplayOnInit": false, "BannerDisplayOnInitEditor": false})", false, false},
        {R"({"BannerDisplayOnInit": false})", false, true},
        {R"({"UseBanners": false, "UseBannersInEditor": false})", false, false},
        {R"({"UseBanners": true, "BannerDisplayOnInit": false})", true, true},  // the current name wins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // A fresh configuration for each case keeps a value read earlier from passing for a
        // default.
        OVConfig config;
        const auto content = nlohmann::json::parse(c.content);  // the reader holds it by reference
        // The content holds no references to other objects, so the resolver can answer null
        // throughout.
        engine::JsonReader reader(
            content, "OVConfigData.json", "",
            [](const nlohmann::json&, engine::ReferenceBinding&) -> engine::Object* { return nullptr; });
        config.Reflect(reader);
        EXPECT_EQ(config.UseBanners, c.useBanners);
        EXPECT_EQ(config.UseBannersInEditor, c.useBannersInEditor);
    }
}

}  // namespace
