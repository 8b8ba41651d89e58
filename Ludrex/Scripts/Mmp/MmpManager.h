#pragma once

#include <string_view>

#include "Engine/Event.h"
#include "Ludrex/Scripts/BaseManager.h"

// The attribution manager, as far as the service frame uses it so far: its ready event and the
// events it forwards to the attribution providers.
class MmpManager : public BaseManager {
public:
    engine::Event<> OnMmpsInit;

    void Awake() override;
    void SendEvent(std::string_view name);
};
