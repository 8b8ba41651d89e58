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
    // The game's key with the attribution service, set in content so that no build carries it.
    std::string API_KEY;

    // Filled when the SDK answers the deferred-deeplink request; shared with every session.
    std::shared_ptr<AnalyticsManager::TenjinData> tenjinData =
        std::make_shared<AnalyticsManager::TenjinData>();

    void Reflect(engine::Reflector& r) override;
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
