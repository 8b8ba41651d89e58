/*
 * Checks that the screen size comes from the settings of the current world, can be changed while
 * that world runs, and does not carry over to the next.
 */
#include <gtest/gtest.h>

#include "Engine/Objects/Screen.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Platform/TestWorld.h"

namespace engine {
namespace {

TEST(Screen, ResolutionStartsFromEachWorldsSettings) {
    testing::TempDir folder;
    WorldSettings settings = testing::FixtureSettings(folder.path());
    settings.screenWidth = 1080;
    settings.screenHeight = 1920;
    {
        World world(settings);
        EXPECT_EQ(Screen::width(), 1080);
        EXPECT_EQ(Screen::height(), 1920);
        Screen::SetResolution(720, 1280);
        EXPECT_EQ(Screen::width(), 720);
        EXPECT_EQ(Screen::height(), 1280);

        LogCapture log;
        // A width of 0 is refused with an error, and the 720 set before stays.
        Screen::SetResolution(0, 1280);
        EXPECT_TRUE(log.Contains("0x1280", LogLevel::Error));
        EXPECT_EQ(Screen::width(), 720);
    }
    World next(settings);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}

}  // namespace
}  // namespace engine
