#pragma once

#include <string_view>
#include <vector>

#include "Engine/Objects/Event.h"
#include "Engine/Objects/Ref.h"
#include "Ludrex/Scripts/BaseManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

// The rate popup of the game scene: a row of stars. A rating at or above `minValueForRedirect`
// sends the player to the store page, a lower one opens the improvement window. `onComplete` gets
// true after a submission and false when the popup is closed; once a rating was submitted the popup
// never shows again, and with `showOnce` it shows only the first time it is asked.
class OVRatePopup : public BaseManager {
public:
    static constexpr std::string_view RATE_POPUP_SHOWN = "RATE_POPUP_SHOWN";
    static constexpr std::string_view RATE_POPUP_DONE = "RATE_POPUP_DONE";
    static constexpr std::string_view STORE_PAGE = "market://details?id=";

    struct StarButton {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Button> button;
        void Reflect(engine::Reflector& r);
    };

    engine::Ref<engine::GameObject> _starsWindow;
    std::vector<StarButton> _bStars;  // from the lowest rating to the highest
    engine::Ref<engine::Button> _bStarClose;
    engine::Ref<engine::GameObject> _improvementWindow;
    engine::Ref<engine::Button> _bImprovementSubmit;
    engine::Ref<engine::Sprite> _iEmptyStar;
    engine::Ref<engine::Sprite> _iStar;
    int initialValue = 0;         // star position pre-selected on opening, 0 to 5
    int minValueForRedirect = 4;  // lowest rating (from 1) sent to the store page, 1 to 5
    bool showOnce = false;
    engine::Event<bool> onComplete;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

    virtual void InitPopup(int value = -1);
    virtual void InitButtons();
    virtual void Show(int value = -1);
    virtual void SelectStar(int index, bool submit = true);
    virtual void Submit();
    virtual void OpenStorePage();

    static bool GetRatePopupShown();
    static void SetRatePopupShown(bool shown);
    static bool GetRatePopupDone();
    static void SetRatePopupDone(bool done);
};
