/*
 * Checks how the A/B sample of an installation is drawn, stored and compared. The fixture starts a
 * run, then each test edits the root's config or store directly and asks a manager for its answer.
 * Order matters: config and store are set before the manager is asked, and a new manager is made
 * when a fresh answer is wanted. The stored text is the version, a dash and the trimmed sample
 * name, such as 3-big.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/ABTestingManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "LudrexTestWorld.h"

namespace {

using engine::GameObject;

class ABTesting : public ::testing::Test {
protected:
    void SetUp() override { run_.Start(); }

    OVConfig& config() { return *OVManager::instance->ovConfig; }
    OVDataManager& store() { return *OVManager::instance->dataManager; }
    // A manager that has not answered yet in this run, as on the next launch.
    ABTestingManager& FreshManager() {
        return GameObject::Create("ABTesting", &OVManager::instance->transform())
            .AddComponent<ABTestingManager>();
    }

    LudrexTestWorld run_;
};

TEST_F(ABTesting, TheSampleIsDrawnOncePerInstallationAndShownInTheDebugLine) {
    engine::LogCapture log;
    run_.Frames(1);
    ASSERT_TRUE(store().HasPlayerSample());
    const std::string drawn = store().GetPlayerSample();
    EXPECT_TRUE(drawn == "1-control" || drawn == "1-B") << drawn;
    // Outside test builds the root clears the debug switch at start-up.
    EXPECT_EQ(log.Contains("[AB Testing] : " + drawn), OVManager::IsTestBuild());

    store().SetPlayerSample("1-kept");  // a value no draw gives
    // Stopping and starting stands for a relaunch. A second draw would replace the planted value,
    // so finding it again proves that the store wins over drawing.
    run_.Stop();
    run_.Start();
    EXPECT_EQ(OVManager::instance->abTestingManager->GetPlayerSample(), "1-kept");
}

TEST_F(ABTesting, EveryEntryIsDrawnWithTheSameWeightControlIncluded) {
    config().ABVersion = 3;
    // The blanks around small are there to be trimmed: the draw has to come out as 3-small.
    config().ABSamples = {"big", " small "};
    std::map<std::string, int> draws;
    constexpr int kDraws = 300;
    for (int i = 0; i < kDraws; ++i) {
        // Without this the next manager would find the sample of the previous round and the loop
        // would count one draw 300 times.
        store().DeletePlayerSample();
        auto& manager = FreshManager();
        ++draws[manager.GetPlayerSample()];
        engine::Object::DestroyImmediate(&manager.gameObject());
    }
    ASSERT_EQ(draws.size(), 3u);
    for (const char* sample : {"3-control", "3-big", "3-small"}) {
        // A fair draw gives each sample about 100 of 300 with a standard deviation near 8, so the
        // open range 70 to 130 tolerates chance but not a skewed weight.
        EXPECT_GT(draws[sample], kDraws / 3 - 30) << sample;
        EXPECT_LT(draws[sample], kDraws / 3 + 30) << sample;
    }
}

TEST_F(ABTesting, WithoutConfiguredSamplesTheEmptySampleIsStoredForGood) {
    config().ABSamples.clear();
    store().DeletePlayerSample();
    EXPECT_EQ(FreshManager().GetPlayerSample(), "");
    // An empty sample still counts as stored, which is what stops the later draw.
    EXPECT_TRUE(store().HasPlayerSample());
    config().ABSamples = {"late"};
    EXPECT_EQ(FreshManager().GetPlayerSample(), "") << "samples of a later version are not drawn";
}

TEST_F(ABTesting, ASampleOfAnEarlierVersionIsKeptButMatchesNothing) {
    store().SetPlayerSample("1-big");
    config().ABVersion = 2;
    auto& manager = FreshManager();
    EXPECT_EQ(manager.GetPlayerSample(), "1-big");
    EXPECT_FALSE(manager.IsPlayerSample("big"));
    EXPECT_FALSE(manager.IsPlayerSampleContains("big"));

    config().ABVersion = 1;
    auto& current = FreshManager();
    // The argument is trimmed and prefixed before comparing, so it becomes 1-big and equals the
    // stored text.
    EXPECT_TRUE(current.IsPlayerSample(" big "));
    EXPECT_TRUE(current.IsPlayerSampleContains("bi"));
    EXPECT_FALSE(current.IsPlayerSampleContains("small"));
}

TEST_F(ABTesting, TheForcedSampleAppliesOnlyInTestBuildsAndIsNotStored) {
    store().SetPlayerSample("1-big");
    config().ABForcedSample = "test";
    const bool testBuild = engine::Application::isDebugBuild() || engine::Application::isEditor();
    // The forced name gets the version prefix as well, here 1-test.
    EXPECT_EQ(FreshManager().GetPlayerSample(), testBuild ? "1-test" : "1-big");
    EXPECT_EQ(store().GetPlayerSample(), "1-big");
}

TEST_F(ABTesting, ConvertSampleTrimsAndPrefixesTheVersion) {
    config().ABVersion = 3;
    auto& manager = *OVManager::instance->abTestingManager;
    EXPECT_EQ(manager.ConvertSample(" big "), "3-big");
    // With true the version is left out; only the outer whitespace goes, the inner blank stays.
    EXPECT_EQ(manager.ConvertSample("\tbig small\n", true), "big small");
    EXPECT_EQ(manager.ConvertSample(""), "3-");
}

}  // namespace
