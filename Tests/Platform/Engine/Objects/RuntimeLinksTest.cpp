#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Platform/TestWorld.h"

namespace engine {
namespace {

// The runtime's facades stand below the object model and reach the running world only through
// the hooks it fills in: these must answer as the world would.
TEST(RuntimeLinks, TheRuntimeFacadesAskTheCurrentWorld) {
    testing::TestWorld test;
    test.Frames(30);

    LogCapture log;
    GameObject& keeper = GameObject::Create("Keeper");
    Debug::LogWarning("no gloves", &keeper);
    EXPECT_TRUE(log.Contains("no gloves (Keeper)", LogLevel::Warning));

    std::vector<std::string> lines;
    const auto previous = Trace::SetSink([&](const std::string& line) { lines.push_back(line); });
    Trace::Enable(true);
    Trace::Line("test", "stamped");
    Trace::Enable(false);
    Trace::SetSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"0.500 test stamped"});

    EXPECT_EQ(Application::persistentDataPath(), test.dataDir().string());
    EXPECT_FALSE(test.world().quitRequested());
    Application::Quit();
    EXPECT_TRUE(test.world().quitRequested());
}

TEST(RuntimeLinks, OutsideAWorldTheDefaultsHold) {
    ASSERT_FALSE(World::exists());
    EXPECT_EQ(Application::persistentDataPath(), Application::DefaultDataPath().string());
    Application::Quit();  // nothing to quit, and no crash
}

}  // namespace
}  // namespace engine
