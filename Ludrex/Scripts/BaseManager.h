#pragma once

#include "Engine/Ref.h"
#include "Engine/Script.h"

class OVManager;

// Base of the service components: the static reference to the root and destruction hooks that
// know whether the application is shutting down.
class BaseManager : public engine::Script {
public:
    static inline engine::Ref<OVManager> OVMANAGER;

    bool isQuitting = false;

    OVManager* ovManager() const { return OVMANAGER.get(); }

    void OnApplicationQuit() override;
    void OnDestroy() override;
    // Unregistering from other services goes here, so nothing is touched while the application quits.
    virtual void OnDestroyNotQuitting() {}

protected:
    static void SetOvManager(OVManager* root);
};
