#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

class AdsManager;

// Base of every screen: shown and hidden only through these two, so that overrides take effect.
class AMenu : public OVBehaviour {
public:
    virtual void Display();
    virtual void Hide();

protected:
    // The root's ad service, or none (with an error line) when the root has none.
    AdsManager* ads() const;
};
