/*
 * Wraps the attribution SDK behind the provider interface. Init obtains the SDK instance, connects
 * it and asks for the deferred deeplink; the answer arrives later in DeferredDeeplinkCallback,
 * which copies it into the shared tenjinData record. The _tenjin pointer doubles as the started
 * flag: while it is null, events and consent calls do nothing.
 */
#include "Ludrex/Scripts/Mmp/TenjinManager.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/RequestManager.h"
#include "Sdk/AttributionSdk.h"

ENGINE_COMPONENT(TenjinManager, -10)

namespace {

using Text = AnalyticsManager::Text;
using Tenjin = AnalyticsManager::TenjinData;

// Pairs each key of the SDK's answer with the record member it fills, so a further text value
// needs only a new row and the matching array size.
constexpr std::array<std::pair<std::string_view, Text Tenjin::*>, 7> kTextFields{{
    {"advertising_id", &Tenjin::advertising_id},
    {"ad_network", &Tenjin::ad_network},
    {"campaign_id", &Tenjin::campaign_id},
    {"campaign_name", &Tenjin::campaign_name},
    {"site_id", &Tenjin::site_id},
    {"referrer", &Tenjin::referrer},
    {"deferred_deeplink_url", &Tenjin::deferred_deeplink_url},
}};
constexpr std::array<std::pair<std::string_view, bool Tenjin::*>, 2> kFlagFields{{
    {"clicked_tenjin_link", &Tenjin::clicked_tenjin_link},
    {"is_first_session", &Tenjin::is_first_session},
}};

// Takes its text by value because it lowercases it in place: "TRUE" and "True" give true, while
// "1" or an empty text gives false.
bool IsTrue(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

}  // namespace

void TenjinManager::Reflect(engine::Reflector& r) {
    MmpBaseManager::Reflect(r);
    r.Field("API_KEY", API_KEY);
}

void TenjinManager::Init() {
    // Init is reached from MmpManager and from each resume, so this keeps the connection and the
    // subscription to one.
    if (_tenjin) return;
    if (API_KEY.empty()) {
        engine::Debug::LogError("[Tenjin] the TenjinManager content sets no API_KEY: attribution stays off");
        return;
    }
    _tenjin = &engine::AttributionSdk::GetInstance(API_KEY);
    const OVManager* root = ovManager();
    if (const RequestManager* requests = root ? root->requestManager.get() : nullptr) {
        // The user id is set before Connect.
        _tenjin->SetCustomerUserId(requests->GetDeviceKey());
    }
    _tenjin->Connect();
    _tenjin->GetDeferredDeeplink(
        [self = engine::Ref<TenjinManager>(this)](const std::map<std::string, std::string>& data) {
            // The answer may come after this component is gone, hence the test of self.
            if (self) self->DeferredDeeplinkCallback(data);
        });
    _tenjin->SubscribeToMediationImpressions();
}

void TenjinManager::SendEvent(std::string_view eventName) {
    if (_tenjin) _tenjin->SendEvent(eventName);
}

void TenjinManager::SetConsent(bool consent) {
    if (!_tenjin) return;
    if (consent) {
        _tenjin->OptIn();
    } else {
        _tenjin->OptOut();
    }
}

void TenjinManager::DeferredDeeplinkCallback(const std::map<std::string, std::string>& data) {
    // Set for an empty answer too, so it tells that the SDK replied, not that any field was
    // filled. Keys missing from the answer leave their members as they were.
    tenjinData->is_init = true;
    for (const auto& [key, field] : kTextFields) {
        if (auto found = data.find(std::string(key)); found != data.end())
            (*tenjinData).*field = found->second;
    }
    for (const auto& [key, field] : kFlagFields) {
        if (auto found = data.find(std::string(key)); found != data.end()) {
            (*tenjinData).*field = IsTrue(found->second);
        }
    }
}

void TenjinManager::OnApplicationPause(bool paused) {
    // Coming back to the foreground starts the SDK if it isn't running yet.
    if (!paused) Init();
}
