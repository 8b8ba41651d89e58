#pragma once

#include <string_view>

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Script.h"

class Ads;
class OVConfig;
class OVDataManager;
class OVManager;

// Base of the service components: the static reference to the root and destruction hooks that
// know whether the application is shutting down.
class BaseManager : public engine::Script {
public:
    static inline engine::Ref<OVManager> OVMANAGER;
    // The cross-promotion view; set by that view.
    static inline engine::Ref<Ads> CROSSPROMO;

    bool isQuitting = false;

    OVManager* ovManager() const { return OVMANAGER.get(); }
    Ads* crossPromo() const { return CROSSPROMO.get(); }

    void OnApplicationQuit() override;
    void OnDestroy() override;
    // Unregistering from other services goes here, so nothing is touched while the application quits.
    virtual void OnDestroyNotQuitting() {}

protected:
    static void SetOvManager(OVManager* root);
    static void SetCrossPromo(Ads* view);

    // What the root holds in `slot` (a manager or the configuration). A root without it is a content
    // fault: an error line names the slot and the asking component, and the caller goes on without.
    // Used where OVManager is complete.
    template <class T>
    T* RootSlot(engine::Ref<T> OVManager::*slot, std::string_view slotName) const {
        const OVManager* root = ovManager();
        T* found = root ? (root->*slot).get() : nullptr;
        if (!found) ReportMissingSlot(slotName);
        return found;
    }
    OVConfig* config() const;
    OVDataManager* data() const;

private:
    void ReportMissingSlot(std::string_view slotName) const;
};
