// The games-server client and the cross-promotion requests, against a loopback server.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/ABTestingManager.h"
#include "Ludrex/Scripts/Ads.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/RequestManager.h"
#include "Ludrex/Scripts/UtilsAds.h"
#include "LudrexTestWorld.h"
#include "Net/HttpSystem.h"
#include "Platform/LoopbackServer.h"

namespace {

using engine::testing::LoopbackServer;

// Boots the service root with its base address pointed at a loopback server, so requests make real
// HTTP transfers. A test sends, waits with FinishTransfers, then runs frames to have the actions
// called.
class Requests : public ::testing::Test {
protected:
    void SetUp() override {
        previousBase_ = RequestManager::URL_PROD;
        // URL_PROD is static and outlives the test, hence the saved copy. It changes before Start
        // so that requests made while booting also use the loopback address.
        RequestManager::URL_PROD = server_.origin() + "/v";
        run_.Start();
        run_.Frames(2);
    }
    void TearDown() override {
        // The world stops while the loopback address is still in place, so nothing it runs can
        // pick up the restored one.
        run_.Stop();
        RequestManager::URL_PROD = previousBase_;
    }
    RequestManager& requests() { return *OVManager::instance->requestManager; }
    OVConfig& config() { return *OVManager::instance->ovConfig; }
    // Waits up to five seconds for the network side only. The actions run in later frames, which
    // lets a test count handovers apart from transfer time.
    void FinishTransfers() {
        run_.world().System<engine::HttpSystem>().FinishPending(std::chrono::seconds(5));
    }
    // The query that every games-server URL carries.
    std::string StandardQuery() {
        // Reads the player sample and advertising id from the running managers, so the root must
        // be booted. Each pair starts with an ampersand, which is why the query opens with "?&"
        // and extra pairs can simply be appended.
        return "?&game_key=test-game&game_version=1.0.0&game_ab_testing=" +
               OVManager::instance->abTestingManager->GetPlayerSample() +
               "&device_platform=2&device_key=" + OVConfig::deviceKey() +
               "&device_advertising_id=" + OVManager::instance->dataManager->GetAdvertisingId();
    }

    // Members are destroyed in reverse order, so the server outlives the world that talks to it.
    LoopbackServer server_;
    LudrexTestWorld run_{"requests"};
    std::string previousBase_;
};

TEST_F(Requests, UrlsCarryTheStandardQueryWithEveryValueEscaped) {
    // The base ends in "/v" and the client adds the version, giving "/v6/" before the path.
    EXPECT_EQ(requests().GetUrlEmpty("analytics/session"), server_.origin() + "/v6/analytics/session");
    EXPECT_EQ(requests().GetUrl("ads/click", "&x=1"),
              server_.origin() + "/v6/ads/click" + StandardQuery() + "&x=1");
    // Unescaped, the ampersand would end the value early and the hash would cut off the rest of
    // the query. The id must arrive as a%26b%3Dc%20%23.
    config().gameOvId = "a&b=c #";
    EXPECT_NE(requests().GetUrl("p").find("?&game_key=a%26b%3Dc%20%23&game_version="), std::string::npos);
}

TEST_F(Requests, AtMostOneFinishedRequestIsHandedOverPerFrame) {
    std::vector<std::string> answers;
    auto keep = [&](const std::optional<std::string>& json) { answers.push_back(json.value_or("none")); };
    server_.AnswerWith(200, "first");
    requests().SendGet(requests().GetUrlEmpty("one"), keep);
    requests().SendPost(requests().GetUrlEmpty("two"), "{}", keep);
    // Both transfers are complete before the first frame, so a single answer after it comes from
    // the handover limit and not from a slow transfer.
    FinishTransfers();
    run_.Frames(1);
    EXPECT_EQ(answers.size(), 1u);
    run_.Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "first"}));
}

TEST_F(Requests, AFailureGivesNoneAndOneLineOnlyWhileRequestLoggingIsOn) {
    server_.AnswerWith(500, "broken");
    for (bool logging : {false, true}) {
        config().activeLogs = logging ? OVConfig::LDRequests : OVConfig::None;
        engine::LogCapture log;
        // Starting from a value shows that the action really ran with an empty answer. An empty
        // start would pass even if it was never called.
        std::optional<std::string> answer = "unset";
        const std::string url = requests().GetUrlEmpty("fail");
        requests().SendPost(url, "{}", [&](const std::optional<std::string>& json) { answer = json; });
        requests().SendPost(url, "{}");  // no action: its failure is not looked at
        FinishTransfers();
        // Two requests were sent and one is handed over per frame, so two frames are needed to get
        // through both.
        run_.Frames(2);
        EXPECT_FALSE(answer);
        // The three lines include the one error line checked next. An error line for the post
        // without an action would make it four.
        EXPECT_EQ(log.Count("[Ludrex - Request]"), logging ? 3u : 0u);
        EXPECT_EQ(log.Count("[Ludrex - Request][engine::WebRequest][ERROR] " + url + " HTTP error 500"),
                  logging ? 1u : 0u);
    }
}

TEST_F(Requests, TheAdvertisingIdIsStoredWhenThePlatformAnswers) {
    const std::string id = OVManager::instance->dataManager->GetAdvertisingId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(requests().GetAdvertisingId(), id);
}

TEST_F(Requests, CrossPromotionUrlsAddTheAdOnDisplay) {
    auto& utils = *BaseManager::CROSSPROMO->utilsAds;
    // With no ad set, the URL is the plain click URL. SetAd then makes the four ad fields follow
    // the standard query.
    EXPECT_EQ(utils.GetUrl("click"), requests().GetUrl("ads/click"));
    AdJson ad;
    ad.game_key = "k";
    ad.game_id = 12;
    ad.device_id = 5;
    ad.video_id = 7;
    BaseManager::CROSSPROMO->SetAd(ad);
    EXPECT_EQ(utils.GetUrl("click"), requests().GetUrl("ads/click") +
                                         "&ads_game_key=k&ads_game_id=12&ads_device_id=5&ads_video_id=7");
}

TEST_F(Requests, ARequestedAdIsReadFromTheServersAnswer) {
    // The ad sits under "data". Fields absent from the answer keep their defaults, so video_id
    // reads 0 and link is empty.
    server_.AnswerWith(200, R"({"data":{"game_key":"other","game_id":3}})");
    std::vector<std::optional<AdJson>> ads;
    auto& utils = *BaseManager::CROSSPROMO->utilsAds;
    utils.RequestAd([&](const std::optional<AdJson>& ad) { ads.push_back(ad); });
    FinishTransfers();
    run_.Frames(1);
    ASSERT_EQ(ads.size(), 1u);
    ASSERT_TRUE(ads[0]);
    EXPECT_EQ(ads[0]->game_key, "other");
    EXPECT_EQ(ads[0]->game_id, 3);
    EXPECT_EQ(ads[0]->video_id, 0);
    EXPECT_EQ(ads[0]->link, "");
    EXPECT_EQ(server_.received().at(0).path, "/v6/ads/request");

    config().gameOvId.clear();  // no game id: nothing is asked
    utils.RequestAd([&](const std::optional<AdJson>& ad) { ads.push_back(ad); });
    FinishTransfers();
    run_.Frames(2);
    // Without a game id the action is not called at all, not even with an empty ad, so both counts
    // stay at one.
    EXPECT_EQ(ads.size(), 1u);
    EXPECT_EQ(server_.received().size(), 1u);
}

}  // namespace
