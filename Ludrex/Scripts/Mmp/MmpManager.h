#pragma once

#include <string_view>

#include "Engine/Event.h"
#include "Ludrex/Scripts/BaseManager.h"

// The attribution manager, as far as the service frame and the ad service use it so far: its
// start, its ready event and the events it forwards to the attribution providers.
class MmpManager : public BaseManager {
public:
    engine::Event<> OnMmpsInit;

    void Awake() override;
    // Starts the attribution providers; the ad service calls it once its SDK is ready.
    void Init();
    void SendEvent(std::string_view name);
};
