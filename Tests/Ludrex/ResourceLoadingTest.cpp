/*
 * Checks how the resource loader gathers numbered assets, whole folders and JSON texts, and what
 * it logs on the way. Every test boots a run first, because the log switch lives in the
 * configuration of the running service root. Missing content gives an empty result, and its log
 * line depends on that switch.
 */
#include <gtest/gtest.h>

#include "Engine/Objects/GameObject.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/Abstracts/AResourcesManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVManager.h"
#include "LudrexTestWorld.h"

namespace {

using engine::GameObject;
using engine::LogCapture;

class ResourceLoading : public ::testing::Test {
protected:
    void SetUp() override { run_.Start(); }
    void SetLoaderLog(bool on) {
        OVManager::instance->ovConfig->activeLogs = on ? OVConfig::LDResourceLoad : OVConfig::None;
    }
    LudrexTestWorld run_;
};

TEST_F(ResourceLoading, NumberedSeriesStopsAtTheFirstGap) {
    // Counting from 0 finds Skin0 and Skin1 and ends at the absent Skin2. Counting from 1 leaves
    // Skin1 alone.
    EXPECT_EQ(AResourcesManager::LoadIterator<GameObject>("Skins/Skin").size(), 2u);
    auto fromOne = AResourcesManager::LoadIterator<GameObject>("Skins/Skin", 1);
    ASSERT_EQ(fromOne.size(), 1u);
    EXPECT_EQ(fromOne[0]->name(), "Skin1");
}

TEST_F(ResourceLoading, FolderLoadsByNameAndLogsItsCountWhenAsked) {
    SetLoaderLog(true);
    LogCapture log;
    auto texts = AResourcesManager::LoadDictionary<engine::TextAsset>("Texts");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.at("b")->text(), "second\n");
    EXPECT_TRUE(AResourcesManager::LoadDictionary<engine::TextAsset>("Nowhere").empty());
    EXPECT_TRUE(log.Contains("[Ludrex - Ressource Loader] [Texts] : 2 TextAsset load !"));
    EXPECT_TRUE(log.Contains("[Ludrex - Ressource Loader] [Nowhere] : 0 TextAsset load !"));
}

TEST_F(ResourceLoading, NoDebugLinesWhileTheCategoryIsOff) {
    SetLoaderLog(false);
    LogCapture log;
    AResourcesManager::LoadDictionary<engine::TextAsset>("Texts");
    // The inner parentheses keep the comma in the map type from splitting the macro's argument.
    EXPECT_TRUE((AResourcesManager::LoadJson<std::map<std::string, int>>("Texts/missing").empty()));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourceLoading, JsonTextAssetsReadIntoRecords) {
    SetLoaderLog(true);
    LogCapture log;
    EXPECT_EQ((AResourcesManager::LoadJson<std::map<std::string, int>>("Texts/a").at("alpha")), 1);
    EXPECT_TRUE((AResourcesManager::LoadJson<std::map<std::string, int>>("Texts/missing").empty()));
    // The empty map alone does not tell a missing asset from an empty one; the log line does.
    EXPECT_TRUE(log.Contains("[JSON]: Texts/missing not found !"));
}

}  // namespace
