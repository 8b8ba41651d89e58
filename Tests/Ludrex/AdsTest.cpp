/*
 * Runs an ad service against simulated mediation, bidding and analytics SDKs and checks what the
 * player, the store and the session see. A test sets the ad units in the config, makes the
 * service, waits in frames until the SDK is ready, and then asks for adverts. Results are read
 * back from callbacks, the time scale, the music, the stored counters and the logged events. SDK
 * settings are shared by the whole run, so a change made in a test affects the adverts that follow
 * it. Several tests start the run again for each case, and then have to name their ad units anew.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/AnalyticsManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Sound/SoundManager.h"
#include "LudrexTestWorld.h"
#include "Platform/SureAdverts.h"
#include "Sdk/AdMediationSdk.h"
#include "Sdk/AnalyticsSdk.h"
#include "Sdk/HeaderBiddingSdk.h"
#include "UI/Image.h"

namespace {

using engine::AdMediationSdk;
using engine::Time;
using Override = AdsManager::BooleanOverride;

// The trace lines written while it lives.
class TraceLines {
public:
    // The sink is installed while previous_ is being initialised. This works because lines_ is
    // declared first and so already exists when a line arrives. The sink holds this, so the object
    // has to stay where it was built.
    TraceLines()
        : previous_(engine::Trace::SetSink([this](const std::string& line) { lines_.push_back(line); })) {
        engine::Trace::Enable(true);
    }
    // The sink points into this object, so it has to be replaced before lines_ is destroyed.
    // Tracing is left switched off, whatever its state was before.
    ~TraceLines() {
        engine::Trace::Enable(false);
        engine::Trace::SetSink(previous_);
    }
    // Counts lines that contain the text, not occurrences, so a line holding it twice adds one.
    size_t Count(std::string_view text) const {
        return std::ranges::count_if(
            lines_, [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    std::vector<std::string> lines_;
    engine::Trace::Sink previous_;
};

// An event that was not recorded has no entry in the session, which is reported here as 0.
int EventCount(const AnalyticsManager::SessionData& session, std::string_view name) {
    auto found = std::ranges::find(session.events, name, &std::pair<std::string, int>::first);
    return found == session.events.end() ? 0 : found->second;
}

// Counts since the last Start, which empties the event list.
size_t ImpressionEvents() {
    return std::ranges::count(engine::AnalyticsSdk::events(), std::string("ad_impression"),
                              &engine::AnalyticsSdk::LoggedEvent::name);
}

// A root whose configuration names the three ad units, and an ad service made on it. The SDKs
// answer without chance: loads take 1 s and succeed, adverts display, videos are watched to the end.
class Ads : public ::testing::Test {
protected:
    static constexpr double kReady = 2.0;  // the SDK is ready and both full-screen adverts are loaded

    // The units are written after Start because the config belongs to the root that Start brings
    // up.
    void SetUp() override {
        unsetenv("DISPLAY");  // a link opened by a test goes to no desktop
        unsetenv("WAYLAND_DISPLAY");
        Start();
        config().AndroidInterstitial = "inter";
        config().AndroidRewarded = "rewarded";
        config().AndroidBanner = "banner";
    }
    // Also called in the middle of a test to begin another launch. It does not name the ad units;
    // a test that restarts sets those it needs before calling Make.
    void Start() {
        run_.Start();
        run_.Frames(1);
        // A single network makes the revenue key and the reported source predictable.
        engine::testing::SureAdverts().networks = {"Net"};
        engine::HeaderBiddingSdk::settings().errorRate = 0;
        engine::AnalyticsSdk::ClearEvents();
    }
    OVConfig& config() { return *OVManager::instance->ovConfig; }
    OVDataManager& store() { return *OVManager::instance->dataManager; }
    AnalyticsManager::SessionData& session() { return OVManager::instance->analyticsManager->GetSession(); }

    // The frame lets the new component start. Ad units and bidder settings have to be in the
    // config before this call.
    AdsManager& Make() {
        auto& ads = engine::GameObject::Create("Ads").AddComponent<AdsManager>();
        run_.Frames(1);
        return ads;
    }
    // An ad service that is ready and has had its first interstitial request.
    AdsManager& MakeReady() {
        // The first request of a run is refused whatever its arguments, so it is spent here. The
        // interval is still running afterwards, which is why callers pass force or wait.
        AdsManager& ads = Make();
        Wait(kReady);
        ads.ShowInterstitial();
        return ads;
    }
    engine::Image& Overlay(AdsManager& ads) {
        auto& image = engine::GameObject::Create("iInterstitial").AddComponent<engine::Image>();
        // Starts hidden, so that finding it active shows that the ad service switched it on.
        image.gameObject().SetActive(false);
        ads.iInterstitial = &image;
        return image;
    }
    // Turns seconds into frames of 1/60 s, rounding a part of a frame up: 2 s is 120 frames. The
    // number of frames does not depend on the time scale, so with a scale of 0.5 the game clock
    // advances half as far.
    void Wait(double seconds) { run_.Frames(static_cast<int>(std::ceil(seconds * 60))); }

    LudrexTestWorld run_{"ads"};
};

TEST_F(Ads, FirstRequestOpensTheWayAndTheIntervalPacesTheNext) {
    AdsManager& ads = Make();
    Wait(kReady);
    int ran = 0;
    // A refused request runs its action before returning, so the game goes on without waiting for
    // anything.
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++ran; })) << "the first request of a run never shows an advert";
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++ran; })) << "the interval started when the SDK was ready";
    EXPECT_EQ(ran, 2);

    // The interval began when the SDK became ready, at some point within the first kReady seconds.
    // Waiting for the rest of it plus half a second is enough to pass its end.
    Wait(config().InterstitialInterval - kReady + 0.5);
    // A scale other than 1 shows that closing brings back the earlier value instead of setting
    // normal speed.
    Time::SetTimeScale(0.3f);
    EXPECT_TRUE(ads.ShowInterstitial([&] { ++ran; }));
    run_.Frames(2);
    EXPECT_EQ(ran, 2) << "the action waits for the advert to close";
    EXPECT_TRUE(ads.IsInterstitialOrRewardedVisible());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(EventCount(session(), "interstitial_show"), 1);
    EXPECT_EQ(store().GetInterstitialsNb(), 1);

    // The simulated advert runs out although the time scale is 0, because its length does not
    // follow game time.
    Wait(AdMediationSdk::settings().interstitialSeconds);
    EXPECT_EQ(ran, 3);
    EXPECT_FALSE(ads.IsInterstitialOrRewardedVisible());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    EXPECT_NEAR(ads.delayInterstitial(), config().InterstitialInterval, 0.1f)
        << "the interval restarts on close";
    EXPECT_EQ(session().ads_interstitial.size(), 1u);
}

TEST_F(Ads, ForceLiftsOnlyTheInterval) {
    // Make is used here, not MakeReady, since the first request is itself under test.
    AdsManager& ads = Make();
    Wait(kReady);
    EXPECT_FALSE(ads.ShowInterstitial({}, -1, true)) << "not even force shows the first request";
    // The interval still has time left, so the advert in the next line can be owed to force alone.
    EXPECT_GT(ads.delayInterstitial(), 0.0f);
    EXPECT_TRUE(ads.ShowInterstitial({}, -1, true));
}

// A negative delay shows the advert at once without an overlay, zero shows both at once, and a
// positive delay puts the overlay up first and the advert after it.
TEST_F(Ads, DelayPlacesTheOverlayAndTheAdvert) {
    struct Case {
        float delay;
        bool overlay;
        bool shownAtOnce;
    };
    for (const Case& c : {Case{-1, false, true}, Case{0, true, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.delay);
        Start();
        config().AndroidInterstitial = "inter";
        AdsManager& ads = MakeReady();
        engine::Image& overlay = Overlay(ads);
        Time::SetTimeScale(0.5f);  // the delay counts in game time
        // Force is needed because the interval that began with the SDK is still running.
        EXPECT_TRUE(ads.ShowInterstitial({}, c.delay, true));
        EXPECT_EQ(overlay.gameObject().activeSelf(), c.overlay);
        run_.Frames(2);
        EXPECT_EQ(ads.interstitialVisible(), c.shownAtOnce);
        // At half speed a delay of 2 game seconds takes 4 s of frames; the extra 0.1 s lets the
        // advert appear.
        Wait(2 * c.delay + 0.1);
        EXPECT_TRUE(ads.interstitialVisible());
        Wait(AdMediationSdk::settings().interstitialSeconds);
        EXPECT_FALSE(overlay.gameObject().activeSelf()) << "the overlay goes with the advert";
    }
}

TEST_F(Ads, IntervalOverrideWaitsForTheNextRestart) {
    AdsManager& ads = MakeReady();
    const float left = ads.delayInterstitial();
    // The new value is read when the interval next restarts, not by the one already counting down.
    ads.delayInterstitialOverride = 0;
    EXPECT_FALSE(ads.ShowInterstitial()) << "the running interval is kept";
    Wait(left + 0.1);
    ASSERT_TRUE(ads.ShowInterstitial());
    // The margin covers the closing and the 1 s load of the next advert. The interval restarted at
    // 0 on closing, so the next request passes without force.
    Wait(AdMediationSdk::settings().interstitialSeconds + 1.5);  // closed and loaded again
    EXPECT_TRUE(ads.ShowInterstitial());
}

TEST_F(Ads, ADisplayFailureGoesOnAsIfNoAdvertWereDueAndLoadsAgain) {
    AdsManager& ads = MakeReady();
    engine::Image& overlay = Overlay(ads);
    config().SoundMusic = true;
    SoundManager& sound = *OVManager::instance->soundManager;
    sound.PlayMusic("MainTheme");
    // A rate of 1 makes every display fail, so the result does not depend on chance.
    AdMediationSdk::settings().displayFailureRate = 1;
    int ran = 0;
    // The request still answers true, because an advert was ready and the failure comes later.
    // Delay 0 brings the overlay in, so its removal can be checked too.
    EXPECT_TRUE(ads.ShowInterstitial([&] { ++ran; }, 0, true));
    // The music stops with the request, before the display is known to succeed, so the failure
    // path has to start it again.
    EXPECT_FALSE(sound.GetMusicAudiosource()->isPlaying());
    // Long enough for the failure to be reported and for the 1 s load that follows it.
    Wait(2);
    EXPECT_EQ(ran, 1) << "the waiting action runs once";
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    EXPECT_TRUE(sound.GetMusicAudiosource()->isPlaying());
    EXPECT_FALSE(ads.IsInterstitialOrRewardedVisible());
    EXPECT_EQ(EventCount(session(), "interstitial_show"), 0);
    EXPECT_TRUE(AdMediationSdk::IsInterstitialReady("inter")) << "a new advert was loaded";

    std::vector<bool> answers;
    EXPECT_TRUE(ads.ShowRewarded([&](bool watched) { answers.push_back(watched); }));
    Wait(2);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "a video that never showed grants nothing, once";
    EXPECT_TRUE(sound.GetMusicAudiosource()->isPlaying());
    EXPECT_TRUE(AdMediationSdk::IsRewardedAdReady("rewarded"));
    // Waits as long as a whole video would last, so that a late second callback from either advert
    // would show up in the counts below.
    Wait(AdMediationSdk::settings().rewardedSeconds);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Ads, AdImpressionKeepsItsParametersInOrderForEveryFormat) {
    auto& sdk = AdMediationSdk::settings();
    // Lower and upper bound are equal, which fixes the revenue. At 0.01 an impression is sent at
    // once and does not go into the pool of small amounts.
    sdk.interstitialRevenue = sdk.rewardedRevenue = sdk.bannerRevenue = {0.01, 0.01};
    AdsManager& ads = MakeReady();
    ASSERT_TRUE(ads.ShowInterstitial({}, -1, true));
    Wait(sdk.interstitialSeconds + 0.5);
    ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
    Wait(sdk.rewardedSeconds + 0.5);
    std::set<std::string> formats;
    for (const auto& event : engine::AnalyticsSdk::events()) {
        if (event.name != "ad_impression") continue;
        std::vector<std::string> names;
        for (const auto& [name, value] : event.parameters) names.push_back(name);
        // Comparing vectors checks the order as well as the names.
        EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                                   "value", "currency"}));
        formats.insert(std::get<std::string>(event.parameter("ad_format")));
    }
    // The banner impression appears without a request, since the banner shows by itself once the
    // SDK is ready.
    EXPECT_EQ(formats, (std::set<std::string>{"BANNER", "INTER", "REWARDED"}));
}

TEST_F(Ads, RewardRunsOnCloseOnlyWhenTheVideoWasWatched) {
    struct Case {
        const char* name;
        float earlyCloseRate;
        bool rewarded;
    };
    for (const Case& c : {Case{"watched", 0, true}, Case{"closed early", 1, false}}) {
        SCOPED_TRACE(c.name);
        Start();
        config().AndroidRewarded = "rewarded";
        AdsManager& ads = Make();
        Wait(kReady);
        // Changed after the video has loaded; the rate still decides how that video ends.
        AdMediationSdk::settings().rewardedEarlyCloseRate = c.earlyCloseRate;
        ASSERT_TRUE(ads.IsRewardBasedVideo());
        // The store outlives Start, so the second case begins with the count left by the first.
        // Only the difference can be checked.
        const int watchedBefore = store().GetRewardedsNb();
        config().SoundMusic = true;
        SoundManager& sound = *OVManager::instance->soundManager;
        sound.PlayMusic("MainTheme");
        ASSERT_TRUE(sound.GetMusicAudiosource()->isPlaying());
        std::vector<bool> answers;
        EXPECT_TRUE(ads.ShowRewarded([&](bool watched) { answers.push_back(watched); }));
        run_.Frames(2);
        EXPECT_TRUE(ads.IsInterstitialOrRewardedVisible());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(sound.GetMusicAudiosource()->isPlaying());
        // The reward answer has to wait for the video to close, even when it will be false.
        EXPECT_TRUE(answers.empty());
        Wait(AdMediationSdk::settings().rewardedSeconds);
        EXPECT_EQ(answers, std::vector<bool>{c.rewarded});
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(sound.GetMusicAudiosource()->isPlaying());
        // A video closed early counts as shown, in the store as in the session; only the answer to
        // the callback differs.
        EXPECT_EQ(store().GetRewardedsNb(), watchedBefore + 1);
        EXPECT_EQ(EventCount(session(), "rewarded_show"), 1);
    }
}

TEST_F(Ads, NoVideoReadyAnswersFalseAtOnce) {
    // No time passes after Make, so the SDK has not loaded a video yet.
    AdsManager& ads = Make();
    std::vector<bool> answers;
    EXPECT_FALSE(ads.IsRewardBasedVideo());
    EXPECT_FALSE(ads.ShowRewarded([&](bool watched) { answers.push_back(watched); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// The override decides when it is set to True or False; with NoOverride the config value counts.
// Two cases set the override against the config to show which one wins.
TEST_F(Ads, ClosedVideoRestartsTheIntervalByTheResetRule) {
    struct Case {
        bool configured;
        Override override;
        bool restarts;
    };
    for (const Case& c : {Case{false, Override::NoOverride, false}, Case{false, Override::True, true},
                          Case{true, Override::NoOverride, true}, Case{true, Override::False, false}}) {
        SCOPED_TRACE(testing::Message() << c.configured << " " << static_cast<int>(c.override));
        Start();
        config().AndroidInterstitial = "inter";
        config().AndroidRewarded = "rewarded";
        config().rewardedResetDelay = c.configured;
        AdsManager& ads = Make();
        ads.rewardedResetDelayOverride = c.override;
        Wait(kReady);
        ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
        Wait(AdMediationSdk::settings().rewardedSeconds + 0.5);
        // Without a restart the interval has been running through the start-up wait and the video.
        // An interval of 30 would have about 30 - 2 - 3.5 = 24.5 left, against nearly 30 after a
        // restart. The tolerance takes in the half second waited after closing.
        const float expected = c.restarts ? config().InterstitialInterval
                                          : config().InterstitialInterval - static_cast<float>(kReady) - 3.5f;
        EXPECT_NEAR(ads.delayInterstitial(), expected, 0.6f);
    }
}

TEST_F(Ads, SmallRevenuesArePooledPerKeyAcrossRestarts) {
    // A failed ASSERT leaves this lambda and not the test, which then goes on to its own checks.
    auto watch = [&](AdsManager& ads) {
        ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
        Wait(AdMediationSdk::settings().rewardedSeconds + 1.5);  // closed and loaded again
    };
    config().AndroidBanner = "";  // its impressions would add events of their own
    // Set before the service is made, so that the first video to load already carries this
    // revenue.
    AdMediationSdk::settings().rewardedRevenue = {0.00004, 0.00004};
    AdsManager& first = Make();
    Wait(kReady);
    watch(first);
    EXPECT_EQ(ImpressionEvents(), 0u);
    // The pool key joins format, network and country without separators: REWARDED, Net and US.
    EXPECT_NEAR(store().GetAmbrelRevenue().at("REWARDEDNetUS"), 0.00004, 1e-12);

    Start();  // the pool is kept in the store
    config().AndroidRewarded = "rewarded";
    AdMediationSdk::settings().rewardedRevenue = {0.00004, 0.00004};
    AdsManager& ads = Make();
    Wait(kReady);
    watch(ads);
    // The pool now holds 0.00008, one part from each run, which is still too little to send.
    EXPECT_EQ(ImpressionEvents(), 0u);
    // The third video brings the pool to 0.00012 and the whole sum goes out as one event.
    watch(ads);
    ASSERT_EQ(ImpressionEvents(), 1u);
    const auto& event = engine::AnalyticsSdk::events().back();
    EXPECT_NEAR(std::get<double>(event.parameter("value")), 0.00012, 1e-9);
    EXPECT_EQ(std::get<std::string>(event.parameter("ad_platform")), "AppLovin");
    EXPECT_EQ(std::get<std::string>(event.parameter("ad_source")), "Net");
    EXPECT_EQ(std::get<std::string>(event.parameter("ad_unit_name")), "rewarded");
    EXPECT_EQ(std::get<std::string>(event.parameter("ad_format")), "REWARDED");
    EXPECT_EQ(std::get<std::string>(event.parameter("currency")), "USD");
    // Sending removes the key, so the next small revenue starts again from nothing.
    EXPECT_FALSE(store().GetAmbrelRevenue().contains("REWARDEDNetUS"));
    // The session lists each impression of this run, pooled or not: two videos here, although one
    // event was sent.
    ASSERT_EQ(session().ads_rewarded.size(), 2u);
    EXPECT_EQ(session().ads_rewarded.back().network_name, "Net");
    EXPECT_EQ(session().ads_rewarded.back().country_code, "US");
    EXPECT_FALSE(session().ads_rewarded.back().currency);
}

TEST_F(Ads, ThresholdRevenueIsSentAtOnceAndOtherKeysKeepTheirPool) {
    config().AndroidBanner = "";  // its impressions would add events of their own
    auto& sdk = AdMediationSdk::settings();
    sdk.rewardedRevenue = {0.00005, 0.00005};
    AdsManager& ads = Make();
    Wait(kReady);
    ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
    // The next advert loads when this one closes, from another network and at the threshold.
    sdk.networks = {"Other"};
    // The revenue equals the threshold exactly, which shows that the comparison includes it.
    sdk.rewardedRevenue = {AdsManager::REVENUE_EVENT_THRESHOLD, AdsManager::REVENUE_EVENT_THRESHOLD};
    Wait(sdk.rewardedSeconds + 1.5);
    EXPECT_EQ(ImpressionEvents(), 0u);
    ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
    Wait(sdk.rewardedSeconds + 1.5);
    ASSERT_EQ(ImpressionEvents(), 1u);
    // The value is that of the second advert alone. The 0.00005 pooled under the other network is
    // not added to it and stays in the store.
    EXPECT_EQ(std::get<double>(engine::AnalyticsSdk::events().back().parameter("value")),
              AdsManager::REVENUE_EVENT_THRESHOLD);
    EXPECT_NEAR(store().GetAmbrelRevenue().at("REWARDEDNetUS"), 0.00005, 1e-12);
}

TEST_F(Ads, WithoutAdUnitsTheServiceWarnsAndStaysInert) {
    config().AndroidInterstitial = config().AndroidRewarded = config().AndroidBanner = "";
    engine::LogCapture log;
    AdsManager& ads = Make();
    EXPECT_TRUE(log.Contains("[Ludrex][CONFIG][Ads] not init", engine::LogLevel::Warning));
    Wait(kReady);
    EXPECT_FALSE(AdMediationSdk::IsInitialized());
    // Spends the first request, so the refusal of the forced one below can come only from the
    // missing ad unit.
    ads.ShowInterstitial();
    bool ran = false;
    EXPECT_FALSE(ads.ShowInterstitial([&] { ran = true; }, -1, true));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(ads.ShowRewarded([](bool) {}));
    // Drops the warning from start-up, so the one found next has to come from HideBanner.
    log.Clear();
    ads.HideBanner(false);
    EXPECT_TRUE(log.Contains("[Ludrex][CONFIG][Ads] not init", engine::LogLevel::Warning));
}

TEST_F(Ads, BannerAloneShowsAtTheBottomOnceReady) {
    config().AndroidInterstitial = config().AndroidRewarded = "";
    AdsManager& ads = Make();
    auto& background = engine::GameObject::Create("iBanner").AddComponent<engine::Image>();
    // Assigned before the SDK is ready, so that the service finds the background when it brings
    // the banner up.
    ads.iBanner = &background;
    engine::LogCapture log;
    ads.HideBanner(false);
    EXPECT_TRUE(log.Contains("[Ads] not init", engine::LogLevel::Warning)) << "the banner is not set up yet";
    Wait(kReady);
    EXPECT_TRUE(AdMediationSdk::isBannerShowing("banner"));
    EXPECT_EQ(AdMediationSdk::bannerPosition("banner"), AdMediationSdk::BannerPosition::BottomCenter);
    EXPECT_TRUE(background.gameObject().activeSelf());
    EXPECT_EQ(background.color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(EventCount(session(), "banner_show"), 1);
    EXPECT_EQ(session().ads_banner.size(), 1u);
    // Spends the first request again, so that force in the next line meets nothing but the missing
    // unit.
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.ShowInterstitial({}, -1, true));
    EXPECT_FALSE(ads.ShowRewarded([](bool) {}));

    ads.HideBanner(true);
    EXPECT_FALSE(AdMediationSdk::isBannerShowing("banner"));
    EXPECT_FALSE(background.gameObject().activeSelf());
    // The override changes the colour at once, even while the banner and its background are
    // hidden.
    ads.SetBannerTransparencyOverride(Override::True);
    EXPECT_EQ(background.color(), engine::Color(0, 0, 0, 0));
}

TEST_F(Ads, MediationLogsFollowTheLogCategory) {
    for (bool verbose : {false, true}) {
        Start();
        config().AndroidRewarded = "rewarded";
        config().activeLogs = verbose ? OVConfig::ApplovinMax : OVConfig::None;
        Make();
        EXPECT_EQ(AdMediationSdk::verboseLogging(), verbose);
        // The parameter switches logs off, so its text is the opposite of the verbose flag.
        EXPECT_EQ(AdMediationSdk::extraParameter("disable_all_logs"), verbose ? "false" : "true");
    }
}

TEST_F(Ads, FirstLoadCarriesThePreBidAndFailedLoadsRetryInGameTime) {
    config().AmazonAndroidAppID = "bidder";
    // A bidder slot is set for the interstitial alone, so one bid request is expected in the whole
    // test.
    config().AmazonAndroidInterstitial = "inter-slot";
    AdMediationSdk::settings().loadFailureRate = 1;
    // Has to exist before Make, or the first load and the bid request would go by unseen.
    TraceLines trace;
    Make();
    Wait(kReady + 0.5);  // ready, pre-bid answered, first load failed
    EXPECT_TRUE(AdMediationSdk::localExtraParameter("inter", "amazon_ad_response").starts_with("bid-"));
    EXPECT_EQ(trace.Count("bidding video request inter-slot 320x480"), 1u);
    EXPECT_EQ(trace.Count("mediation load INTER inter"), 1u);

    // With a scale of 0 five seconds of frames add nothing to game time, so a retry here would
    // mean that it counts real time.
    Time::SetTimeScale(0);
    Wait(5);
    EXPECT_EQ(trace.Count("mediation load INTER inter"), 1u) << "the retry waits while the game is stopped";
    Time::SetTimeScale(1);
    // The retry becomes due after about two seconds of running game time.
    Wait(2.1);
    EXPECT_EQ(trace.Count("mediation load INTER inter"), 2u);
    EXPECT_EQ(trace.Count("bidding video request"), 1u) << "only the first load asks for a bid";
}

TEST_F(Ads, PrivacyButtonOpensThePageOutsideTheConsentRegion) {
    struct Case {
        AdMediationSdk::ConsentFlowUserGeography geography;
        bool page;
    };
    // An unknown region is treated like one outside the consent region and gets the page.
    for (const Case& c : {Case{AdMediationSdk::ConsentFlowUserGeography::Unknown, true},
                          Case{AdMediationSdk::ConsentFlowUserGeography::Other, true},
                          Case{AdMediationSdk::ConsentFlowUserGeography::Gdpr, false}}) {
        Start();
        config().AndroidRewarded = "rewarded";
        AdMediationSdk::settings().consentFlowUserGeography = c.geography;
        AdsManager& ads = Make();
        Wait(kReady);
        // Both captures begin after start-up, so they hold nothing but what the button causes.
        engine::LogCapture log;
        TraceLines trace;
        ads.DisplayGDPR();
        run_.Frames(2);
        EXPECT_EQ(log.Contains("Opening URL " + std::string(AdsManager::DATA_PRIVACY_URL)), c.page);
        // Page and dialog exclude each other: each case expects one and checks that the other did
        // not come.
        EXPECT_EQ(trace.Count("mediation show consent dialog"), c.page ? 0u : 1u);
    }
}

}  // namespace
