#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Objects/World.h"
#include "Sdk/SdkCallbacks.h"

namespace engine {

// Stand-in for the attribution SDK: one instance per world, obtained with the game's key; it is
// given the user id, connected and asked for the deferred deeplink (answered after a delay), and
// receives named events, the consent state and the mediation SDK's impression data. Every call
// and answer is traced (category "sdk").
class AttributionSdk final : public WorldSystem {
public:
    using Attribution = std::map<std::string, std::string>;

    struct Settings {
        float deeplinkDelayMin = 0.5f;  // real seconds before the deferred-deeplink answer
        float deeplinkDelayMax = 2.0f;
        bool answersDeeplink = true;  // false: the answer never comes
        Attribution deeplinkAnswer = {{"ad_network", "organic"},
                                      {"advertising_id", ""},
                                      {"clicked_tenjin_link", "false"},
                                      {"is_first_session", "true"}};
    };
    static Settings& settings();

    static AttributionSdk& GetInstance(std::string_view apiKey);

    void SetCustomerUserId(std::string_view userId);
    void Connect();
    void GetDeferredDeeplink(std::function<void(const Attribution&)> callback);
    void SubscribeToMediationImpressions();
    void SendEvent(std::string_view name);
    void OptIn();
    void OptOut();

    // What it was told, for tests and tools.
    const std::string& apiKey() const { return apiKey_; }
    const std::string& customerUserId() const { return customerUserId_; }
    bool connected() const { return connected_; }
    bool subscribedToImpressions() const { return subscribedToImpressions_; }
    bool optedIn() const { return optedIn_; }
    const std::vector<std::string>& events() const { return events_; }

    void Input() override { answers_.RunDue(); }

private:
    SdkCallbacks answers_;
    std::string apiKey_, customerUserId_;
    bool connected_ = false, subscribedToImpressions_ = false, optedIn_ = false;
    std::vector<std::string> events_;
};

}  // namespace engine
