#include "Ludrex/Scripts/AnalyticsManager.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "Engine/Content/Guid.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/SystemInfo.h"
#include "Ludrex/Scripts/ABTestingManager.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/Mmp/MmpManager.h"
#include "Ludrex/Scripts/Mmp/TenjinManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/RequestManager.h"

ENGINE_COMPONENT(AnalyticsManager, -15)

namespace {

// The wire format: fields in the order they are added, floats in the shortest form that reads back
// as the same float (with ".0" kept for whole numbers).
using WireJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;
using Analytics = AnalyticsManager;

// An absent text becomes null while an empty one stays an empty string, so the receiver can tell
// the two apart.
WireJson Wire(const Analytics::Text& text) {
    return text ? WireJson(*text) : WireJson(nullptr);
}

WireJson Wire(const Analytics::InAppData& inApp) {
    WireJson json = WireJson::object();
    json["id"] = Wire(inApp.id);
    json["price"] = inApp.price;
    json["iso_country_code"] = Wire(inApp.iso_country_code);
    return json;
}

WireJson Wire(const Analytics::AdData& ad) {
    WireJson json = WireJson::object();
    json["revenue"] = ad.revenue;
    json["country_code"] = Wire(ad.country_code);
    json["currency"] = Wire(ad.currency);
    json["network_name"] = Wire(ad.network_name);
    json["ad_unit_id"] = Wire(ad.ad_unit_id);
    json["network_placement"] = Wire(ad.network_placement);
    json["placement"] = Wire(ad.placement);
    json["creative_id"] = Wire(ad.creative_id);
    return json;
}

WireJson Wire(const Analytics::TenjinData& tenjin) {
    WireJson json = WireJson::object();
    json["is_init"] = tenjin.is_init;
    json["advertising_id"] = Wire(tenjin.advertising_id);
    json["ad_network"] = Wire(tenjin.ad_network);
    json["campaign_id"] = Wire(tenjin.campaign_id);
    json["campaign_name"] = Wire(tenjin.campaign_name);
    json["site_id"] = Wire(tenjin.site_id);
    json["referrer"] = Wire(tenjin.referrer);
    json["deferred_deeplink_url"] = Wire(tenjin.deferred_deeplink_url);
    json["clicked_tenjin_link"] = tenjin.clicked_tenjin_link;
    json["is_first_session"] = tenjin.is_first_session;
    return json;
}

WireJson Wire(const Analytics::GameData& game) {
    WireJson json = WireJson::object();
    json["level"] = game.level;
    json["score"] = game.score;
    json["status"] = Wire(game.status);
    json["playtime"] = game.playtime;
    return json;
}

// The Wire overload for Record must be declared above this template, or the call inside will not
// find it. Starting from array() makes an empty list come out as [] and not as null.
template <class Record>
WireJson WireList(const std::vector<Record>& records) {
    WireJson list = WireJson::array();
    for (const auto& record : records) list.push_back(Wire(record));
    return list;
}

WireJson Wire(const Analytics::SessionData& session) {
    WireJson json = WireJson::object();
    json["key"] = Wire(session.key);
    json["is_first"] = session.is_first;
    json["is_consent_flow_shown"] = session.is_consent_flow_shown;
    json["consent_flow_status"] = session.consent_flow_status;
    json["nb_start"] = session.nb_start;
    json["nb_win"] = session.nb_win;
    json["nb_lose"] = session.nb_lose;
    json["playtime"] = session.playtime;
    json["time_load"] = session.time_load;
    json["time_no_ads"] = session.time_no_ads;
    json["time_ads"] = session.time_ads;
    json["fps"] = session.fps;
    json["fps_no_ads"] = session.fps_no_ads;
    json["fps_ads"] = session.fps_ads;
    json["app_tracking_status"] = Wire(session.app_tracking_status);
    json["push_notif_status"] = Wire(session.push_notif_status);
    // The shared record is read when the JSON is built, so it shows what the attribution provider
    // holds at that moment.
    json["tenjin"] = session.tenjin ? Wire(*session.tenjin) : WireJson(nullptr);
    json["bundleID"] = Wire(session.bundleID);
    json["mmp"] = Wire(session.mmp);
    json["mediation"] = Wire(session.mediation);
    json["installerName"] = Wire(session.installerName);
    json["subplatform"] = Wire(session.subplatform);
    WireJson events = WireJson::object();
    for (const auto& [name, count] : session.events) events[name] = count;
    json["events"] = std::move(events);
    json["games"] = WireList(session.games);
    json["inApps"] = WireList(session.inApps);
    json["ads_interstitial"] = WireList(session.ads_interstitial);
    json["ads_rewarded"] = WireList(session.ads_rewarded);
    json["ads_banner"] = WireList(session.ads_banner);
    json["ads_inapp"] = WireList(session.ads_inapp);
    return json;
}

WireJson Wire(const Analytics::AppData& app) {
    WireJson json = WireJson::object();
    json["device_key"] = Wire(app.device_key);
    json["device_platform"] = app.device_platform;
    json["device_advertising_id"] = Wire(app.device_advertising_id);
    json["device_model"] = Wire(app.device_model);
    json["device_os_version"] = Wire(app.device_os_version);
    json["device_memory_size"] = app.device_memory_size;
    json["device_processor_count"] = app.device_processor_count;
    json["device_processor_frequency"] = app.device_processor_frequency;
    json["device_processor_type"] = Wire(app.device_processor_type);
    json["game_key"] = Wire(app.game_key);
    json["game_version"] = Wire(app.game_version);
    json["game_ab_testing"] = Wire(app.game_ab_testing);
    json["sdk_version"] = Wire(app.sdk_version);
    json["session"] = app.session ? Wire(*app.session) : WireJson(nullptr);
    return json;
}

// An indent of -1 gives one compact line, 4 gives a line per value. Non-ASCII text stays as UTF-8
// because the third argument turns escaping off, and a NaN or infinite float is written as null.
std::string Dump(const WireJson& json, int indent) {
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return json.dump(indent, ' ', false, WireJson::error_handler_t::replace);
}

// Whole seconds, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Gives 0 when nothing was counted, which also keeps the division away from zero seconds. 125
// frames in 2 s are 62.5 and give 62.
int FramesPerSecond(int frames, double seconds) {
    return frames == 0 || seconds == 0 ? 0 : RoundHalfEven(frames / seconds);
}

}  // namespace

void AnalyticsManager::Awake() {
    if (auto* root = ovManager()) root->analyticsManager = this;
}

// The assignment replaces the whole record, session included, so the session is opened after it.
// _onStart comes last: until then OnApplicationPause ignores its calls.
void AnalyticsManager::Start() {
    _appData = BuildAppData();
    SessionStart();
    _onStart = true;
}

// Fills the parts that do not belong to a session and leaves session empty. Without a request
// manager RootSlot logs an error, and the fields it would supply stay null, or 0 for the platform.
AnalyticsManager::AppData AnalyticsManager::BuildAppData() const {
    using engine::SystemInfo;
    AppData app;
    if (auto* requests = RootSlot(&OVManager::requestManager, "requestManager")) {
        app.device_key = requests->GetDeviceKey();
        app.device_platform = requests->GetDevicePlatform();
        app.device_advertising_id = requests->GetAdvertisingId();
        app.game_key = requests->GetGameKey();
        app.game_version = requests->GetGameVersion();
        app.game_ab_testing = requests->GetGameAbTesting();
    }
    app.device_model = SystemInfo::deviceModel();
    app.device_os_version = SystemInfo::operatingSystem();
    app.device_memory_size = SystemInfo::systemMemorySize();
    app.device_processor_count = SystemInfo::processorCount();
    app.device_processor_frequency = SystemInfo::processorFrequency();
    app.device_processor_type = SystemInfo::processorType();
    app.sdk_version = std::string(OVConfig::VERSION);
    return app;
}

// Recording calls come through here, so an event that arrives between sessions opens a new one.
// The returned reference holds until SessionEnd resets the session.
AnalyticsManager::SessionData& AnalyticsManager::GetSession() {
    if (!_appData.session) {
        // Clang judges the nested record not default-constructible inside the enclosing class; pass one.
        SessionData& session = _appData.session.emplace(SessionData{});
        _sessionPlaytime = engine::Time::time();
        session.key = engine::Guid::NewGuid();
        session.bundleID = engine::Application::identifier();
        session.mmp = GetMMP();
        session.mediation = "APPLOVIN";
        session.installerName = engine::Application::installerName();
        session.subplatform = "Google";
    }
    // Fetched on each call and not just at creation, because the attribution managers may register
    // after the session was opened.
    _appData.session->tenjin = AttributionRecord();
    return *_appData.session;
}

std::shared_ptr<const AnalyticsManager::TenjinData> AnalyticsManager::AttributionRecord() const {
    const OVManager* root = ovManager();
    const MmpManager* mmp = root ? root->mmpManager.get() : nullptr;
    const TenjinManager* tenjin = mmp ? mmp->tenjinManager.get() : nullptr;
    return tenjin ? tenjin->tenjinData : nullptr;
}

void AnalyticsManager::SessionStart() {
    if (!_appData.session) GetSession();
    DebugSession();
}

// Completes the open session, posts it and discards it. Without an open session it does nothing,
// so a quit right after a pause does not post a second time.
void AnalyticsManager::SessionEnd() {
    if (!_appData.session) return;
    SessionData& session = GetSession();
    if (auto* requests = RootSlot(&OVManager::requestManager, "requestManager")) {
        // Read again so that the post carries the id as known now, not as Start found it.
        _appData.device_advertising_id = requests->GetAdvertisingId();
    }
    const OVManager* root = ovManager();
    session.is_first = root && root->IsFirstTimeAppLaunched();
    const AdsManager* ads = root ? root->adsManager.get() : nullptr;
    session.is_consent_flow_shown = ads && ads->isConsentFlowShown;
    session.consent_flow_status = ads ? ads->consentFlowStatus : 0;
    session.playtime = GetPlaytime(_sessionPlaytime);
    session.time_load = RoundHalfEven(_timeLoad);
    session.time_ads = RoundHalfEven(_fpsAdsTime);
    session.time_no_ads = RoundHalfEven(_fpsNoAdsTime);
    session.fps = GetFps();
    session.fps_ads = GetFpsAds();
    session.fps_no_ads = GetFpsNoAds();
    session.app_tracking_status = ads ? ads->GetAppTrackingStatus() : "";
    session.push_notif_status = "";
    // The last game still has playtime 0 if it was not finished; it gets its time here and keeps
    // the status START.
    if (!session.games.empty() && session.games.back().playtime == 0) {
        session.games.back().playtime = GetPlaytime(_gamePlaytime);
    }
    // GetAppJson serialises _appData with the session inside it, so the fields above must be set
    // before this and the reset must come after.
    if (auto* requests = RootSlot(&OVManager::requestManager, "requestManager")) {
        requests->SendPost(requests->GetUrlEmpty(SESSION_PATH), GetAppJson());
    }
    DebugSession();
    _appData.session.reset();
    _gameD.reset();
}

// Starting a level while another is open closes the older one with its playtime but leaves its
// status at START and its share in nb_start. That playtime must be taken before _gamePlaytime is
// overwritten.
void AnalyticsManager::OnGameStarted(int level) {
    SessionData& session = GetSession();
    if (_gameD) session.games[*_gameD].playtime = GetPlaytime(_gamePlaytime);
    GameData game;
    game.level = level;
    game.status = "START";
    _gamePlaytime = engine::Time::time();
    session.games.push_back(std::move(game));
    // An index and not a pointer, since push_back can move the games in memory.
    _gameD = session.games.size() - 1;
    session.nb_start += 1;
    DebugSession();
}

void AnalyticsManager::OnGameFinished(bool win, float score) {
    if (!_gameD) return;
    SessionData& session = GetSession();
    GameData& game = session.games[*_gameD];
    game.score = score;
    game.playtime = GetPlaytime(_gamePlaytime);
    // A finished game moves from nb_start to nb_win or nb_lose, so nb_start counts games begun
    // without a result: three starts, one win and one loss leave 1, 1 and 1.
    session.nb_start -= 1;
    game.status = win ? "WIN" : "LOSE";
    (win ? session.nb_win : session.nb_lose) += 1;
    _gameD.reset();
    DebugSession();
}

// Rejects a bad key before a session is touched. Key 7 adds to custom_event_7, and repeated calls
// sum their amounts.
void AnalyticsManager::AddCustomEvent(int key, int amount) {
    if (key < 0 || key > 63) {
        engine::Debug::LogError(
            "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have "
            "it "
            "between 0 and 63 included");
        return;
    }
    AddEvent("custom_event_" + std::to_string(key), amount);
}

void AnalyticsManager::InAppBought(std::string id, float price, std::string isoCountryCode) {
    GetSession().inApps.push_back({std::move(id), price, std::move(isoCountryCode)});
}

// A linear search keeps the events in first-use order, which the JSON preserves. The calls
// interstitial_show, banner_show, interstitial_show give 2 for the first name and 1 for the
// second.
void AnalyticsManager::AddEvent(std::string_view key, int amount) {
    auto& events = GetSession().events;
    for (auto& [name, count] : events) {
        if (name == key) {
            count += amount;
            return;
        }
    }
    events.emplace_back(key, amount);
}

// From 10.25 to 12.5 on the game clock gives 2250.
int AnalyticsManager::GetPlaytime(double t) {
    return static_cast<int>((engine::Time::time() - t) * 1000.0);
}

// Weights both kinds of frame by their time rather than averaging two rates: 600 frames in 10 s
// and 60 in 2 s give 660 / 12 = 55, where the mean of 60 and 30 would be 45.
int AnalyticsManager::GetFps() const {
    return FramesPerSecond(_fpsNoAdsNb + _fpsAdsNb, static_cast<double>(_fpsNoAdsTime) + _fpsAdsTime);
}

int AnalyticsManager::GetFpsNoAds() const {
    return FramesPerSecond(_fpsNoAdsNb, _fpsNoAdsTime);
}

int AnalyticsManager::GetFpsAds() const {
    return FramesPerSecond(_fpsAdsNb, _fpsAdsTime);
}

std::string AnalyticsManager::GetMMP() const {
    const OVConfig* configuration = config();
    return configuration && configuration->MmpTenjin ? "TENJIN" : "";
}

std::string AnalyticsManager::GetAppJson() const {
    return Dump(Wire(_appData), -1);
}

std::string AnalyticsManager::GetSessionJson() const {
    return Dump(_appData.session ? Wire(*_appData.session) : WireJson(nullptr), 4);
}

void AnalyticsManager::DebugSession() const {
    if (SHOW_DEBUG) engine::Debug::Log("DebugSession " + GetSessionJson());
}

bool AnalyticsManager::AdvertVisible() const {
    const OVManager* root = ovManager();
    const AdsManager* ads = root ? root->adsManager.get() : nullptr;
    return ads && ads->IsInterstitialOrRewardedVisible();
}

void AnalyticsManager::Update() {
    const float frame = engine::Time::unscaledDeltaTime();
    if (std::exchange(_skipFrameAfterResume, false)) return;
    if (_timeNb < TIME_LOAD_NB) {
        _timeLoad += frame;
        _timeNb += 1;
    } else if (AdvertVisible()) {
        _fpsAdsTime += frame;
        _fpsAdsNb += 1;
    } else {
        _fpsNoAdsTime += frame;
        _fpsNoAdsNb += 1;
    }
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    if (!_onStart) return;
    if (paused) {
        SessionEnd();
        return;
    }
    SessionStart();
    // Whatever the first frame after the pause holds, it is no frame the game drew at its pace.
    _skipFrameAfterResume = true;
}

// The base call marks the component as quitting, so its later destruction skips
// OnDestroyNotQuitting.
void AnalyticsManager::OnApplicationQuit() {
    BaseManager::OnApplicationQuit();
    SessionEnd();
}
