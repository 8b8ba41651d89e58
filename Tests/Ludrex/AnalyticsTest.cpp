// Analytics sessions as the games server receives them, and the attribution record they carry.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>

#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/SystemInfo.h"
#include "Ludrex/Scripts/ABTestingManager.h"
#include "Ludrex/Scripts/AnalyticsManager.h"
#include "Ludrex/Scripts/Mmp/MmpManager.h"
#include "Ludrex/Scripts/Mmp/TenjinManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/RequestManager.h"
#include "LudrexTestWorld.h"
#include "Net/HttpSystem.h"
#include "Platform/LoopbackServer.h"
#include "Sdk/AttributionSdk.h"

namespace {

using engine::testing::LoopbackServer;
using nlohmann::json;

// A run of the test root whose games-server requests go to a loopback server.
class Analytics : public ::testing::Test {
protected:
    // URL_PROD is shared by the whole program, so its old value is kept for TearDown. It is
    // changed before the run starts, so that no request of this run can go to the real address.
    void SetUp() override {
        previousBase_ = RequestManager::URL_PROD;
        RequestManager::URL_PROD = server_.origin() + "/v";
        run_.Start();
    }
    // The run stops first, because quitting posts a session and that post still has to go to the
    // loopback server. Restoring the address earlier would send it elsewhere.
    void TearDown() override {
        run_.Stop();
        RequestManager::URL_PROD = previousBase_;
    }

    OVManager& root() { return *OVManager::instance; }
    AnalyticsManager& analytics() { return *root().analyticsManager; }
    MmpManager& mmp() { return *root().mmpManager; }

    // Frames until the server holds `count` requests; their bodies, parsed.
    std::vector<std::string> Posts(std::size_t count) {
        // Each round runs a frame for the client side and sleeps 10 ms so that the server gets
        // real time to answer. After 500 rounds, at least 5 s, it gives up. The frames also
        // advance the game clock, so a test does its timing before calling this.
        for (int i = 0; i < 500 && server_.received().size() < count; ++i) {
            run_.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> bodies;
        for (const auto& request : server_.received()) {
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.path, "/v6/analytics/session");
            EXPECT_EQ(request.Header("Content-Type"), "application/json");
            bodies.push_back(request.body);
        }
        // After a timeout this check fails and the result is shorter than count. Callers that take
        // at(0) then get an exception, not a read past the end.
        EXPECT_EQ(bodies.size(), count);
        return bodies;
    }
    static json Session(const std::string& body) { return json::parse(body).at("session"); }

    // Declared before run_ and therefore destroyed after it, so the server outlasts the run that
    // posts to it.
    LoopbackServer server_;
    LudrexTestWorld run_{"analytics"};
    std::string previousBase_;
};

// Gives the text as a JSON string with its quotes and escapes, so that a device or processor name
// with special characters still compares correctly.
std::string Quoted(const std::string& text) {
    return json(text).dump();
}

// Compares the whole body as text, so the order of the fields and the way numbers are written
// count too. A new or moved field has to be entered in the expected string at the same place.
TEST_F(Analytics, APausePostsTheSessionInItsWireFormat) {
    run_.Frames(12);
    root().OnGameStarted(3);
    // These 30 frames of 1/60 s are the 500 ms playtime of the game. The session playtime of 683
    // ms is 41 of the 42 frames run so far, with the fraction cut off.
    run_.Frames(30);
    // Finishing turns the open game into a win, so the body has nb_win 1 and nb_start 0: a start
    // is counted there while its game has no result.
    root().OnGameFinished(true);
    AnalyticsManager::AdData impression;
    // Written as 0.1 in the body; widening the float to double first would give a longer number.
    // The currency is left unset and comes out as null.
    impression.revenue = 0.1f;
    impression.country_code = "FR";
    impression.network_name = "Net";
    impression.ad_unit_id = "unit";
    impression.network_placement = "np";
    impression.placement = "Home";
    impression.creative_id = "c1";
    analytics().GetSession().ads_rewarded.push_back(impression);
    analytics().RewardedShow();
    // The second call raises the count of the existing entry, so the events hold rewarded_show
    // once, with 2.
    analytics().RewardedShow();
    // 63 is the highest key accepted; the second argument is the amount added.
    analytics().AddCustomEvent(63, 2);
    analytics().InAppBought("gems", 1.99f, "FR");
    run_.world().SetPaused(true);

    std::string body = Posts(1).at(0);
    // The session key is a random version 4 UUID, so its form is checked and then replaced by a
    // fixed word before the exact comparison.
    const std::regex key(R"("key":"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")");
    ASSERT_TRUE(std::regex_search(body, key)) << body;
    body = std::regex_replace(body, key, R"("key":"KEY")");
    using engine::SystemInfo;
    const std::string device = Quoted(OVConfig::deviceKey());
    const std::string expected =
        R"({"device_key":)" + device + R"(,"device_platform":2,"device_advertising_id":)" +
        Quoted(root().dataManager->GetAdvertisingId()) + "," + R"("device_model":)" +
        Quoted(SystemInfo::deviceModel()) + R"(,"device_os_version":)" +
        Quoted(SystemInfo::operatingSystem()) + R"(,"device_memory_size":)" +
        std::to_string(SystemInfo::systemMemorySize()) + R"(,"device_processor_count":)" +
        std::to_string(SystemInfo::processorCount()) + R"(,"device_processor_frequency":)" +
        std::to_string(SystemInfo::processorFrequency()) + R"(,"device_processor_type":)" +
        Quoted(SystemInfo::processorType()) +
        R"(,"game_key":"test-game","game_version":"1.0.0","game_ab_testing":)" +
        Quoted(root().abTestingManager->GetPlayerSample()) + R"(,"sdk_version":"2.6.1",)" +
        R"("session":{"key":"KEY","is_first":true,"is_consent_flow_shown":false,"consent_flow_status":0,)"
        R"("nb_start":0,"nb_win":1,"nb_lose":0,"playtime":683,"time_load":0,"time_no_ads":1,"time_ads":0,)"
        R"("fps":60,"fps_no_ads":60,"fps_ads":0,"app_tracking_status":"","push_notif_status":"",)"
        R"("tenjin":{"is_init":false,"advertising_id":null,"ad_network":null,"campaign_id":null,)"
        R"("campaign_name":null,"site_id":null,"referrer":null,"deferred_deeplink_url":null,)"
        R"("clicked_tenjin_link":false,"is_first_session":false},"bundleID":"com.ludrex.striker",)"
        R"("mmp":"TENJIN","mediation":"APPLOVIN","installerName":"manual","subplatform":"Google",)"
        R"("events":{"rewarded_show":2,"custom_event_63":2},)"
        R"("games":[{"level":3,"score":0.0,"status":"WIN","playtime":500}],)"
        R"("inApps":[{"id":"gems","price":1.99,"iso_country_code":"FR"}],"ads_interstitial":[],)"
        R"("ads_rewarded":[{"revenue":0.1,"country_code":"FR","currency":null,"network_name":"Net",)"
        R"("ad_unit_id":"unit","network_placement":"np","placement":"Home","creative_id":"c1"}],)"
        R"("ads_banner":[],"ads_inapp":[]}})";
    EXPECT_EQ(body, expected);
}

}  // namespace

namespace {

TEST_F(Analytics, EachForegroundPeriodIsItsOwnSessionAndAGameOpenAtThePauseIsDropped) {
    run_.Frames(12);
    root().OnGameStarted(1);
    run_.Frames(6);
    run_.world().SetPaused(true);
    // The pause posts the first session, and coming back opens a second one with its own key and
    // an empty list of games.
    run_.world().SetPaused(false);
    root().OnGameFinished(true);  // the finish of the dropped game changes nothing
    analytics().OnGameStarted(2);
    // Starting level 3 while level 2 is open leaves level 2 in the list as START and ends its
    // playtime, at 0 here.
    analytics().OnGameStarted(3);
    run_.Frames(6);
    run_.world().Shutdown();  // quitting posts the second session; the exit waits for it
    // Waits up to 5 s for the posts to complete, since the world no longer runs frames of its own
    // after Shutdown.
    run_.world().System<engine::HttpSystem>().FinishPending(std::chrono::seconds(5));

    const auto posts = Posts(2);
    // Both posts are in flight together, so the server may take them in either order.
    json first = Session(posts[0]), second = Session(posts[1]);
    // The first session has one open game and the second has two, so sorting by nb_start restores
    // their order.
    if (first["nb_start"] > second["nb_start"]) std::swap(first, second);
    EXPECT_NE(first["key"], second["key"]);
    // The load time is measured at launch and repeated in the later session.
    EXPECT_EQ(first["time_load"], second["time_load"]);
    EXPECT_EQ(first["nb_start"], 1);
    ASSERT_EQ(first["games"].size(), 1u);
    EXPECT_EQ(first["games"][0]["status"], "START");
    EXPECT_EQ(first["games"][0]["playtime"], 100);
    EXPECT_EQ(second["nb_win"], 0);
    EXPECT_EQ(second["nb_start"], 2);
    ASSERT_EQ(second["games"].size(), 2u);
    EXPECT_EQ(second["games"][0]["status"], "START");
    EXPECT_EQ(second["games"][0]["playtime"], 0);  // the second start came in the same frame
    EXPECT_EQ(second["games"][1]["level"], 3);
    EXPECT_EQ(second["games"][1]["playtime"], 100);
}

TEST_F(Analytics, CustomEventsOutsideTheirRangeAreRefusedWithAnError) {
    engine::LogCapture log;
    // The two keys just outside the range 0 to 63; each one logs the error and records nothing.
    for (int key : {-1, 64}) analytics().AddCustomEvent(key);
    EXPECT_EQ(log.Count("[Analytics Manager] The custom event ID  you are trying to send is out of bounds. "
                        "Please have it between 0 and 63 included"),
              2u);
    EXPECT_TRUE(analytics().GetSession().events.empty());
}

TEST_F(Analytics, AttributionStartsWithTheAdSdkAndItsAnswerFillsTheNextSessions) {
    mmp().SendEvent("10_level_reached");  // before the start: lost
    mmp().Init();
    auto& sdk = run_.world().System<engine::AttributionSdk>();
    EXPECT_EQ(sdk.apiKey(), "K7QW2M9XRTB4HN6ZPC3VJ8LD5FYAGE1S");
    EXPECT_EQ(sdk.customerUserId(), OVConfig::deviceKey());
    EXPECT_TRUE(sdk.connected());
    EXPECT_TRUE(sdk.subscribedToImpressions());
    mmp().SendEvent("20_level_reached");
    // Holds just the event sent after Init, so the earlier one was dropped and not queued.
    EXPECT_EQ(sdk.events(), std::vector<std::string>{"20_level_reached"});

    // 150 frames are 2.5 s, a margin of half a second over the longest wait for the answer.
    run_.Frames(150);  // the deferred-deeplink answer comes within two seconds
    const auto& tenjin = *mmp().tenjinManager->tenjinData;
    EXPECT_TRUE(tenjin.is_init);
    EXPECT_EQ(tenjin.ad_network, "organic");
    EXPECT_TRUE(tenjin.is_first_session);
    // The answer carries no campaign, so the field stays empty here and turns into null in the
    // posted session below.
    EXPECT_FALSE(tenjin.campaign_id);
    run_.world().SetPaused(true);
    const json session = Session(Posts(1).at(0));
    EXPECT_EQ(session["tenjin"]["is_init"], true);
    EXPECT_EQ(session["tenjin"]["ad_network"], "organic");
    EXPECT_TRUE(session["tenjin"]["campaign_id"].is_null());
}

TEST_F(Analytics, AttributionWithoutAKeyInContentStaysOffWithAnError) {
    engine::LogCapture log;
    // Cleared before Init, which is where the key is looked up.
    mmp().tenjinManager->API_KEY.clear();
    mmp().Init();
    EXPECT_EQ(log.Count("[Tenjin] the TenjinManager content sets no API_KEY: attribution stays off"), 1u);
    EXPECT_FALSE(run_.world().System<engine::AttributionSdk>().connected());
}

TEST(AnalyticsLaunch, TheTwentiethLaunchReachesTheAttributionProviderWhenItStarts) {
    LudrexTestWorld run("launch20");
    for (int launch : {1, 19, 20}) {
        // Set during the first run, so that the next Start counts launch 19 and the one after it
        // launch 20, without twenty real starts.
        if (launch == 19) OVManager::instance->dataManager->SetPlayerLaunchCount(18);
        run.Start();
        run.Frames(1);
    }
    // The launch was counted before attribution started. Unlike an event sent directly before
    // Init, which is lost, the launch event has to reach the provider now, and exactly once.
    OVManager::instance->mmpManager->Init();
    EXPECT_EQ(run.world().System<engine::AttributionSdk>().events(),
              std::vector<std::string>{"20_game_launch"});
}

}  // namespace
