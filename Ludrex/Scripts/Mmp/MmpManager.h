#pragma once

#include <string_view>
#include <vector>

#include "Engine/Objects/Event.h"
#include "Engine/Objects/Ref.h"
#include "Ludrex/Scripts/BaseManager.h"

class MmpBaseManager;
class TenjinManager;

// The registry of attribution providers: starts the enabled ones once the ad-mediation SDK is
// ready, then raises OnMmpsInit, and forwards events and consent to them in registration order.
class MmpManager : public BaseManager {
public:
    engine::Event<> OnMmpsInit;
    engine::Ref<TenjinManager> tenjinManager;

    // Called by the ad service when the mediation SDK reports ready.
    void Init();
    void SendEvent(std::string_view eventName);
    void SetConsent(bool consent);
    bool IsInit() const { return _isInit; }

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::vector<engine::Ref<MmpBaseManager>> _mmps;
    bool _isInit = false;
};
