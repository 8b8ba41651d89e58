#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Packages/Utils/Module.h"

// A module that exists once per scene and is reached through its class's static operations. The
// first one created registers itself; a second one removes its own component (not its object) at
// the end of the frame. T is the module class that closes it: class CoinModule : public
// ISingleton<CoinModule>.
template <class T>
class ISingleton : public Module {
public:
    // The registered module, or none; never creates one. A destroyed module reads as none.
    static T* Instance() { return instance_.get(); }
    static void ResetInstance() { instance_ = {}; }

    void Awake() override {
        Module::Awake();
        if (instance_) {
            Destroy(this);
            return;
        }
        instance_ = engine::Ref<T>(static_cast<T*>(this));
    }

    void OnDestroy() override {
        Module::OnDestroy();
        if (instance_.get() == this) ResetInstance();
    }

private:
    static inline engine::Ref<T> instance_;
};
