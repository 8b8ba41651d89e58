#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Button;
}

// Base of every screen: shown and hidden only through these two, so that overrides take effect.
class AMenu : public OVBehaviour {
public:
    virtual void Display();
    virtual void Hide();

protected:
    // The two advert buttons of the level screens: `leave` goes Home through an interstitial,
    // `skip` wins the level once a rewarded video was watched.
    void ListenLeaveAndSkip(const engine::Ref<engine::Button>& leave,
                            const engine::Ref<engine::Button>& skip);
};
