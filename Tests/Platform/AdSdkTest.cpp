/*
 * Drives the ad mediation and header bidding SDKs through a test world and checks which callbacks
 * come, in what order and on which frame. Listeners append a word for each rewarded callback to
 * one shared list, which the rewarded tests compare with what they expect. The SDK calls are
 * static, so the mediation tests build a world first, then set delays and failure rates, then
 * listen, and initialize last. Answers arrive while frames run, so a test has to advance the world
 * between a request and its check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Math/Random.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Trace.h"
#include "Sdk/AdMediationSdk.h"
#include "Sdk/HeaderBiddingSdk.h"
#include "TestWorld.h"

namespace {

using engine::AdMediationSdk;
using engine::HeaderBiddingSdk;
using engine::testing::TestWorld;

// What the SDKs answered, one line per callback, in order.
std::vector<std::string>& Answers() {
    // The rewarded listeners capture nothing and reach the list through this static, so it carries
    // over from one world to the next until Listen clears it.
    static std::vector<std::string> answers;
    return answers;
}

void Listen() {
    // Nothing here removes a listener. Two equal sessions compare equal only because those added
    // under an earlier world no longer answer; otherwise the second run would log its answers
    // twice.
    Answers().clear();
    AdMediationSdk::OnSdkInitializedEvent().AddListener([](const auto&) { Answers().push_back("ready"); });
    auto& rewarded = AdMediationSdk::Rewarded();
    rewarded.OnAdLoadedEvent.AddListener(
        [](const std::string&, const auto& ad) { Answers().push_back("loaded " + ad.networkName); });
    rewarded.OnAdLoadFailedEvent.AddListener(
        [](const std::string&, const auto&) { Answers().push_back("failed"); });
    rewarded.OnAdRevenuePaidEvent.AddListener([](const std::string&, const auto& ad) {
        // The amount is part of the line, so two sessions must also agree on revenue, to the six
        // decimals that to_string prints.
        Answers().push_back("paid " + std::to_string(ad.revenue));
    });
    rewarded.OnAdReceivedRewardEvent.AddListener(
        [](const std::string&, const auto&, const auto&) { Answers().push_back("reward"); });
    rewarded.OnAdHiddenEvent.AddListener(
        [](const std::string&, const auto&) { Answers().push_back("hidden"); });
}

// Starts the SDK, then keeps loading and watching rewarded videos for a minute of real time.
std::vector<std::string> Session(std::uint32_t seed) {
    TestWorld world([seed](engine::WorldSettings& settings) { settings.seed = seed; });
    // At one half, both outcomes of a load and of a close turn up often, which makes the order of
    // answers depend strongly on the seed.
    AdMediationSdk::settings().loadFailureRate = 0.5f;
    AdMediationSdk::settings().rewardedEarlyCloseRate = 0.5f;
    Listen();
    AdMediationSdk::InitializeSdk();
    // 3600 frames at 60 a second. A load is asked for on every 300th frame, at most 12 times, and
    // one that falls before the SDK is ready is skipped, not postponed.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        world.Frames(1);
        if (!AdMediationSdk::IsInitialized()) continue;
        // Showing comes before loading, so a ready advert is used in the same frame that may ask
        // for the next one.
        if (AdMediationSdk::IsRewardedAdReady("rewarded")) AdMediationSdk::ShowRewardedAd("rewarded");
        if (frame % 300 == 0) AdMediationSdk::LoadRewardedAd("rewarded");
    }
    // Returned by value, so the next session's clearing of the list leaves this result intact.
    return Answers();
}

TEST(AdMediationSdk, ASeedGivesTheSameAnswersEveryTime) {
    const auto first = Session(3);
    // Without this, two sessions that answered nothing would pass as equal.
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(Session(3), first);
    EXPECT_NE(Session(4), first);
}

TEST(AdMediationSdk, AnswersComeOnALaterFrameAndAdvertsStayUpInRealTime) {
    TestWorld world;
    auto& settings = AdMediationSdk::settings();
    // With no delay set, a single frame is enough to bring an answer, yet the checks below still
    // find none inside the call itself.
    settings.initSeconds = settings.loadSecondsMin = settings.loadSecondsMax = 0;
    settings.loadFailureRate = settings.displayFailureRate = settings.rewardedEarlyCloseRate = 0;
    Listen();
    AdMediationSdk::InitializeSdk();
    EXPECT_TRUE(Answers().empty()) << "no answer inside the call";
    world.Frames(1);
    EXPECT_EQ(Answers(), std::vector<std::string>{"ready"});
    AdMediationSdk::LoadRewardedAd("rewarded");
    EXPECT_FALSE(AdMediationSdk::IsRewardedAdReady("rewarded"));
    world.Frames(1);
    ASSERT_TRUE(AdMediationSdk::IsRewardedAdReady("rewarded"));

    engine::Time::SetTimeScale(0);  // a stopped game does not hold the advert back
    AdMediationSdk::ShowRewardedAd("rewarded");
    EXPECT_FALSE(AdMediationSdk::IsRewardedAdReady("rewarded")) << "a shown advert is used up";
    // Stops one frame short of the video's full length: a setting of 30 would give 1799 frames.
    // The payment has come by then, but neither the reward nor the close; the two frames after
    // this cross the end.
    world.Frames(static_cast<int>(settings.rewardedSeconds * 60) - 1);
    EXPECT_EQ(Answers().back().substr(0, 4), "paid");
    world.Frames(2);
    EXPECT_EQ(std::vector<std::string>(Answers().end() - 2, Answers().end()),
              (std::vector<std::string>{"reward", "hidden"}));
}

// A started SDK that answers at once, always shows and never closes a video by itself early.
void StartTheSdk(TestWorld& world) {
    // The settings go in before InitializeSdk so that its own delay is zero too. After the one
    // frame below, "ready" is already in the list.
    auto& settings = AdMediationSdk::settings();
    settings.initSeconds = settings.loadSecondsMin = settings.loadSecondsMax = 0;
    settings.loadFailureRate = settings.displayFailureRate = settings.rewardedEarlyCloseRate = 0;
    settings.clickRate = 0;
    Listen();
    AdMediationSdk::InitializeSdk();
    world.Frames(1);
}

TEST(AdMediationSdk, TheCloseButtonEndsAVideoAtOnceWithoutItsRewardAndOnlyOnce) {
    TestWorld world;
    StartTheSdk(world);
    AdMediationSdk::LoadRewardedAd("rewarded");
    world.Frames(1);
    AdMediationSdk::ShowRewardedAd("rewarded");
    world.Frames(60);
    ASSERT_TRUE(AdMediationSdk::fullScreenShowing());
    EXPECT_TRUE(AdMediationSdk::fullScreenShowing()->closable()) << "a video can always be closed";

    // Drops the answers from starting, loading and showing, so the exact comparisons below see
    // just what closing causes.
    Answers().clear();
    AdMediationSdk::CloseFullScreen();
    EXPECT_FALSE(AdMediationSdk::fullScreenShowing()) << "the card goes at once";
    EXPECT_TRUE(Answers().empty()) << "no answer inside the call";
    world.Frames(1);
    EXPECT_EQ(Answers(), std::vector<std::string>{"hidden"});
    AdMediationSdk::CloseFullScreen();  // nothing shows: ignored
    // Runs for a whole video length after the close, past the moment when the video would have
    // ended by itself.
    world.Frames(static_cast<int>(AdMediationSdk::settings().rewardedSeconds * 60));
    EXPECT_EQ(Answers(), std::vector<std::string>{"hidden"}) << "the timed close does not follow";

    AdMediationSdk::LoadRewardedAd("rewarded");
    world.Frames(1);
    EXPECT_TRUE(AdMediationSdk::IsRewardedAdReady("rewarded")) << "the unit is free again";
}

TEST(AdMediationSdk, AnInterstitialsCloseButtonWaitsForItsCountdown) {
    TestWorld world;
    StartTheSdk(world);
    // Listen subscribes to rewarded events alone, so the interstitial's close needs its own
    // counter.
    int hidden = 0;
    AdMediationSdk::Interstitial().OnAdHiddenEvent.AddListener(
        [&hidden](const std::string&, const auto&) { ++hidden; });
    AdMediationSdk::LoadInterstitial("inter");
    world.Frames(1);
    AdMediationSdk::ShowInterstitial("inter");
    world.Frames(60);
    ASSERT_TRUE(AdMediationSdk::fullScreenShowing());
    EXPECT_FALSE(AdMediationSdk::fullScreenShowing()->closable());
    AdMediationSdk::CloseFullScreen();
    world.Frames(1);
    EXPECT_TRUE(AdMediationSdk::fullScreenShowing()) << "ignored during the countdown";
    EXPECT_EQ(hidden, 0);
    // With the 61 frames already run, this passes the end of the countdown whatever its length.
    world.Frames(static_cast<int>(AdMediationSdk::settings().interstitialSeconds * 60));
    EXPECT_FALSE(AdMediationSdk::fullScreenShowing());
    EXPECT_EQ(hidden, 1) << "closed by its countdown";
}

TEST(HeaderBiddingSdk, AStoppedOrReleasedRequestNeverAnswers) {
    TestWorld world;
    HeaderBiddingSdk::Initialize("app");
    HeaderBiddingSdk::settings().errorRate = 0;
    int answers = 0;
    auto stopped = HeaderBiddingSdk::AdRequest::Banner(320, 50, "slot", {"MAX"});
    auto released = HeaderBiddingSdk::AdRequest::Video(320, 480, "slot", {"MAX"});
    auto kept = HeaderBiddingSdk::AdRequest::Video(320, 480, "slot", {"MAX"});
    std::string bid;
    // Walks over the addresses of the handles because they own their requests; one of them is
    // reset below.
    for (auto* request : {&stopped, &released, &kept}) {
        (*request)->OnSuccess([&](const HeaderBiddingSdk::Response& response) {
            ++answers;
            bid = response.text;
        });
        (*request)->LoadAd();
    }
    // Both happen before any frame runs, while all three requests are still waiting, so one answer
    // out of three is left.
    stopped->StopFetch();
    released.reset();
    world.Frames(120);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(bid.substr(0, 4), "bid-");
}

}  // namespace
