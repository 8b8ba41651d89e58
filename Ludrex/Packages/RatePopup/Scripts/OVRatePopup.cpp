/*
 * Runs the star popup from opening to the stored answer. Awake limits the tuning values, draws the
 * initial stars and wires the buttons; Show opens the popup again later unless the stored flags
 * forbid it. Star presses go through SelectStar, which either swaps to the improvement window or
 * submits and opens the store page. The shown and done flags live in the preference store, reached
 * through ADataManager.
 */
#include "Ludrex/Packages/RatePopup/Scripts/OVRatePopup.h"

#include <algorithm>
#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Application.h"
#include "Ludrex/Scripts/Abstracts/ADataManager.h"
#include "Ludrex/Scripts/Utils/OVWidgetUtils.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/Sprite.h"

ENGINE_COMPONENT(OVRatePopup, 0)

void OVRatePopup::StarButton::Reflect(engine::Reflector& r) {
    r.Field("image", image);
    r.Field("button", button);
}

void OVRatePopup::Reflect(engine::Reflector& r) {
    BaseManager::Reflect(r);
    r.Field("_starsWindow", _starsWindow);
    r.Field("_bStars", _bStars);
    r.Field("_bStarClose", _bStarClose);
    r.Field("_improvementWindow", _improvementWindow);
    r.Field("_bImprovementSubmit", _bImprovementSubmit);
    r.Field("_iEmptyStar", _iEmptyStar);
    r.Field("_iStar", _iStar);
    r.Field("initialValue", initialValue);
    r.Field("minValueForRedirect", minValueForRedirect);
    r.Field("showOnce", showOnce);
}

void OVRatePopup::Awake() {
    // Both limits come before InitPopup, which already reads initialValue.
    initialValue = std::clamp(initialValue, 0, 5);
    minValueForRedirect = std::clamp(minValueForRedirect, 1, 5);
    InitPopup(-1);
    InitButtons();
}

void OVRatePopup::InitButtons() {
    OVWidgetUtils::OnClick(_bStarClose, *this, [](OVRatePopup& popup) {
        popup.gameObject().SetActive(false);
        popup.onComplete.Invoke(false);
    });
    OVWidgetUtils::OnClick(_bImprovementSubmit, *this, [](OVRatePopup& popup) {
        // A low rating becomes final here and not at the star press: SelectStar returned before
        // Submit when it opened the improvement window.
        popup.gameObject().SetActive(false);
        popup.Submit();
    });
    // The index is captured by value, so each button keeps its own zero-based position.
    for (size_t i = 0; i < _bStars.size(); ++i) {
        OVWidgetUtils::OnClick(_bStars[i].button, *this,
                               [i](OVRatePopup& popup) { popup.SelectStar(static_cast<int>(i), true); });
    }
}

void OVRatePopup::InitPopup(int value) {
    OVWidgetUtils::SetActive(_starsWindow, true);
    OVWidgetUtils::SetActive(_improvementWindow, false);
    // A negative value stands for initialValue. Passing false only paints the stars, so opening
    // the popup never submits.
    SelectStar(value < 0 ? initialValue : value, false);
}

void OVRatePopup::Show(int value) {
    if (GetRatePopupDone()) return;
    if (showOnce && GetRatePopupShown()) return;
    gameObject().SetActive(true);
    InitPopup(value);
    // Written with showOnce off too, so a popup that gets showOnce later counts the earlier
    // displays.
    SetRatePopupShown(true);
}

void OVRatePopup::SelectStar(int index, bool submit) {
    for (size_t k = 0; k < _bStars.size(); ++k) {
        // The index is zero-based and inclusive: index 2 fills three stars.
        if (auto& image = _bStars[k].image)
            image->SetSprite(static_cast<int>(k) <= index ? _iStar : _iEmptyStar);
    }
    if (!submit) return;
    // Compares a zero-based index with a rating from 1. With minValueForRedirect at 4, the third
    // star (2 < 3) opens the improvement window and the fourth (3 < 3 fails) goes to the store
    // page.
    if (index < minValueForRedirect - 1) {
        OVWidgetUtils::SetActive(_improvementWindow, true);
        OVWidgetUtils::SetActive(_starsWindow, false);
        return;
    }
    Submit();
    gameObject().SetActive(false);
    OpenStorePage();
}

void OVRatePopup::Submit() {
    OVWidgetUtils::SetActive(_starsWindow, false);
    // Listeners run before the done flag is written, so one that calls GetRatePopupDone still
    // reads the earlier value.
    onComplete.Invoke(true);
    SetRatePopupDone(true);
}

void OVRatePopup::OpenStorePage() {
    engine::Application::OpenURL(std::string(STORE_PAGE) + engine::Application::identifier());
}

bool OVRatePopup::GetRatePopupShown() {
    return ADataManager::GetBool(RATE_POPUP_SHOWN);
}

void OVRatePopup::SetRatePopupShown(bool shown) {
    ADataManager::SetBool(RATE_POPUP_SHOWN, shown);
}

bool OVRatePopup::GetRatePopupDone() {
    return ADataManager::GetBool(RATE_POPUP_DONE);
}

void OVRatePopup::SetRatePopupDone(bool done) {
    ADataManager::SetBool(RATE_POPUP_DONE, done);
}
