/*
 * Builds the game server's URLs and runs web requests whose answers are delivered by polling.
 * SendGet and SendPost start a request and hand it to Track, which keeps it with its callback; the
 * HTTP system's afterTransfers event then drives Poll, which removes a finished request and calls
 * back. Awake installs that listener and OnDestroy removes it. The common URL parameters come from
 * the configuration, the data store and the A/B testing manager, with empty texts where one of
 * these is absent.
 */
#include "Ludrex/Scripts/RequestManager.h"

#include <algorithm>

#include "Engine/Objects/World.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/ABTestingManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Net/AdvertisingId.h"
#include "Net/HttpSystem.h"
#include "Net/Url.h"
#include "Net/WebRequest.h"

ENGINE_COMPONENT(RequestManager, -15)

namespace {
constexpr std::string_view kWebRequestType = "engine::WebRequest";
}

// Swaps the origin of URL_PROD and returns true, or returns false and leaves the address as it was
// when no URL can be built. URL_PROD is shared static state, so the change reaches each URL built
// from it afterwards.
bool RequestManager::UseGamesServer(std::string_view origin) {
    auto base = engine::Url::WithOrigin(URL_PROD, origin);
    if (!base) return false;
    URL_PROD = std::move(*base);
    return true;
}

std::string RequestManager::GetUrlEmpty(std::string_view path) const {
    return GetUrlEmptyStatic(path);
}

std::string RequestManager::GetUrlEmptyStatic(std::string_view path, bool prod) {
    // URL_DEV is used only when DEV_MODE is on and prod is false; prod = true forces the
    // production address even in DEV_MODE.
    const std::string& base = prod || !DEV_MODE ? URL_PROD : URL_DEV;
    // No separator is put between base and version, so the base must already end with whatever
    // belongs there.
    return base + std::to_string(VERSION) + "/" + std::string(path);
}

// `gets` is appended as it stands: the caller escapes its values and starts it with "&", as in
// "&level=3".
std::string RequestManager::GetUrl(std::string_view path, std::string_view gets) const {
    using engine::Url;
    // The values are escaped so that none of them can add a parameter or end the query.
    return GetUrlEmpty(path) + "?" + "&game_key=" + Url::Escape(GetGameKey()) +
           "&game_version=" + Url::Escape(GetGameVersion()) +
           "&game_ab_testing=" + Url::Escape(GetGameAbTesting()) +
           "&device_platform=" + std::to_string(GetPlatform()) +
           "&device_key=" + Url::Escape(GetDeviceKey()) +
           "&device_advertising_id=" + Url::Escape(GetAdvertisingId()) + std::string(gets);
}

void RequestManager::SendGet(const std::string& uri, OnComplete action) {
    auto request = engine::WebRequest::Get(uri);
    request->SendWebRequest();
    Track(std::move(request), std::move(action));
    DebugLog("[GET] " + uri);
}

void RequestManager::SendPost(const std::string& uri, const std::string& data, OnComplete action) {
    auto request = engine::WebRequest::Post(uri, data);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SendWebRequest();
    Track(std::move(request), std::move(action));
    DebugLog("[POST] " + uri + " = " + data);
}

void RequestManager::Track(std::shared_ptr<engine::WebRequest> request, OnComplete action) {
    // A request without a callback isn't kept here, so its outcome is neither polled nor logged.
    if (action) _requests.emplace_back(std::move(request), std::move(action));
}

// Delivers at most one finished request per call. With A pending and B and C done, this call
// answers B and the next one C, while A waits without blocking them.
void RequestManager::Poll() {
    const auto done =
        std::ranges::find_if(_requests, [](const auto& entry) { return entry.first->isDone(); });
    if (done == _requests.end()) return;
    auto [request, action] = std::move(*done);
    // The entry is moved out and erased before its callback runs, because the callback may send a
    // new request and so change _requests.
    _requests.erase(done);
    if (request->result() == engine::WebRequest::Result::Success) {
        action(request->text());
        return;
    }
    // nullopt marks a failure, which keeps it distinct from a successful answer with an empty
    // body.
    action(std::nullopt);
    DebugLog("[" + std::string(kWebRequestType) + "][ERROR] " + request->url() + " " + request->error());
}

void RequestManager::DebugLog(std::string_view message) const {
    const OVConfig* configuration = config();
    if (configuration && configuration->HasLog(OVConfig::LDRequests)) {
        engine::Debug::Log("[Ludrex - Request]" + std::string(message));
    }
}

std::string RequestManager::GetDeviceKey() const {
    // TenjinManager passes this same key to the attribution SDK as the customer user id.
    return OVConfig::deviceKey();
}

std::string RequestManager::GetAdvertisingId() const {
    const OVDataManager* store = data();
    return store ? store->GetAdvertisingId() : std::string();
}

std::string RequestManager::GetGameKey() const {
    const OVConfig* configuration = config();
    return configuration ? configuration->gameOvId : std::string();
}

std::string RequestManager::GetGameVersion() const {
    return engine::Application::version();
}

std::string RequestManager::GetGameAbTesting() const {
    auto* abTesting = RootSlot(&OVManager::abTestingManager, "abTestingManager");
    return abTesting ? abTesting->GetPlayerSample() : std::string();
}

void RequestManager::Awake() {
    if (auto* root = ovManager()) root->requestManager = this;
    pollListener_ = engine::World::current().System<engine::HttpSystem>().afterTransfers.AddListener(
        [self = engine::Ref<RequestManager>(this)] {
            // While the component is disabled, finished requests stay in the list and are answered
            // after it is enabled again.
            if (self && self->isActiveAndEnabled()) self->Poll();
        });
}

void RequestManager::Start() {
    engine::AdvertisingId::RequestAdvertisingIdentifierAsync(
        [store = engine::Ref<OVDataManager>(data())](const std::string& id, bool, const std::string&) {
            // The identifier arrives asynchronously, so the store is checked again here; an empty
            // one doesn't overwrite the stored value. Until one is stored, URLs carry whatever the
            // store holds.
            if (store && !id.empty()) store->SetAdvertisingId(id);
        });
}

void RequestManager::OnDestroy() {
    // Needs the handle that Awake saved in pollListener_.
    engine::World::current().System<engine::HttpSystem>().afterTransfers.RemoveListener(pollListener_);
    BaseManager::OnDestroy();
}
