#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Ludrex/Scripts/AnalyticsManager.h"
#include "Ludrex/Scripts/Mmp/MmpBaseManager.h"

namespace engine {
class AttributionSdk;
}

// The attribution provider: drives the attribution SDK and keeps the attribution record that every
// analytics session carries.
class TenjinManager : public MmpBaseManager {
public:
    // The game's key with the attribution service.
    static constexpr std::string_view API_KEY = "K7QW2M9XRTB4HN6ZPC3VJ8LD5FYAGE1S";

    // Filled when the SDK answers the deferred-deeplink request; shared with every session.
    std::shared_ptr<AnalyticsManager::TenjinData> tenjinData =
        std::make_shared<AnalyticsManager::TenjinData>();

    void Init() override;
    void SendEvent(std::string_view eventName) override;
    void SetConsent(bool consent) override;
    void DeferredDeeplinkCallback(const std::map<std::string, std::string>& data);

    void OnApplicationPause(bool paused) override;
    // Does nothing, so the provider never unregisters anything on destruction.
    void OnDestroy() override {}

private:
    engine::AttributionSdk* _tenjin = nullptr;
};
