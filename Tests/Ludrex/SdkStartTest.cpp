// The social and analytics SDKs as the service root starts them.

#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"
#include "LudrexTestWorld.h"
#include "Platform/TestWorld.h"
#include "Sdk/AnalyticsSdk.h"
#include "Sdk/SocialSdk.h"

namespace {

using engine::SocialSdk;
using engine::Time;

// A run of the test root whose configuration names a social app id.
class SocialStart : public ::testing::Test {
protected:
    void SetUp() override {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a test starts its run with this folder as an extra content root.
        std::ofstream(extra_.path() / "OVConfigData.json")
            << R"({"type": "OVConfig", "gameOvId": "test-game", "FbAppId": "1234567890"})";
    }
    // The settings are shared by all tests in the process. Without the reset, initFails would
    // carry over into the next one.
    void TearDown() override { SocialSdk::settings() = {}; }

    engine::testing::TempDir extra_;
    // Exists before a test creates its run, so lines logged while booting are captured too.
    engine::LogCapture log_;
};

TEST_F(SocialStart, WithAnAppIdTheSdkStartsAndItsScreenStopsGameTimeUntilFullSpeed) {
    LudrexTestWorld run("social", {extra_.path()});
    run.Start();
    run.Frames(40);
    auto& sdk = SocialSdk::instance();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(sdk.appActivated());
    EXPECT_EQ(sdk.locale(), "en_US");
    // A scale other than 1 shows that returning to the game sets full speed and does not bring
    // back the earlier 0.3.
    Time::SetTimeScale(0.3f);
    sdk.ShowGame(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    sdk.ShowGame(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(log_.Contains("[Facebook] not init"));
}

TEST_F(SocialStart, AFailedInitialisationIsReportedAndActivatesNothing) {
    SocialSdk::settings().initFails = true;
    LudrexTestWorld run("social-fails", {extra_.path()});
    run.Start();
    run.Frames(40);
    EXPECT_TRUE(log_.Contains("Failed to Initialize the Facebook SDK", engine::LogLevel::Info));
    EXPECT_FALSE(SocialSdk::instance().appActivated());
}

TEST(SdkStart, WithoutAnAppIdTheSocialSdkIsLeftAloneAndAnalyticsCollectionGoesOn) {
    engine::LogCapture log;
    // Switched off first, so finding it on at the end shows that the start enabled it.
    engine::AnalyticsSdk::SetAnalyticsCollectionEnabled(false);
    LudrexTestWorld run("no-social");
    run.Start();
    run.Frames(3);
    EXPECT_EQ(log.Count("[Ludrex][CONFIG][Facebook] not init"), 1u);
    auto& sdk = SocialSdk::instance();
    EXPECT_FALSE(sdk.IsInitialized());
    // Nothing listens for the screen change without an initialised SDK, so game time keeps
    // running.
    sdk.ShowGame(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(engine::AnalyticsSdk::analyticsCollectionEnabled());
}

}  // namespace
