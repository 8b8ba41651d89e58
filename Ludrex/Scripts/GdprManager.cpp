/*
 * Runs a three-step consent popup. Awake fills the list of policies, hides the popup and connects
 * the buttons; Show then presets the toggles and opens step 1. Accepting on step 1 or 2 grants
 * both purposes, while step 3 takes each from its toggle. These paths end in Answer, which stores
 * the flags, closes the popup and calls back whoever opened it.
 */
#include "Ludrex/Scripts/GdprManager.h"

#include <string_view>
#include <utility>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Runtime/Application.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Utils/OVWidgetUtils.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/Text.h"
#include "UI/Toggle.h"

ENGINE_COMPONENT(GdprManager, -15)

namespace {

constexpr std::string_view kPlaceholder = "[GAME]";

// The search resumes after the inserted text, so a replacement that itself contains the pattern is
// not expanded again. In "Welcome to [GAME]" with the name "Rex", the match at 11 is replaced and
// the search goes on from 14. The pattern must not be empty, because an empty one matches
// everywhere and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

void GdprManager::Privacy::Reflect(engine::Reflector& r) {
    r.Field("label", label);
    r.Field("link", link);
    r.Field("display", display);
}

// Returns 19 entries, the first one plus 18 partners, of which 16 are displayed. The three hidden
// ones stay in the list with display false, and InitPrivacies passes over them.
std::vector<GdprManager::Privacy> GdprManager::DefaultPrivacies() {
    std::vector<Privacy> list{{"Olvane", std::string(AdsManager::DATA_PRIVACY_URL), true}};
    // Seventeen advertising networks and, fifteenth among the partners, the attribution service;
    // the second, thirteenth and fourteenth are not listed.
    for (int partner = 1; partner <= 18; ++partner) {
        const bool attribution = partner == 15;
        const std::string name =
            attribution ? std::string("Attribution partner") : "Ad network " + std::to_string(partner);
        const bool shown = partner != 2 && partner != 13 && partner != 14;
        list.push_back({name, "https://partners.ludrex-games.com/privacy/" + std::to_string(partner), shown});
    }
    return list;
}

void GdprManager::Reflect(engine::Reflector& r) {
    BaseManager::Reflect(r);
    r.Field("canvas", canvas);
    r.Field("pfBPrivacy", pfBPrivacy);
    r.Field("gridPrivacies", gridPrivacies);
    r.Field("step1", step1);
    r.Field("step2", step2);
    r.Field("step3", step3);
    r.Field("bS1Accept", bS1Accept);
    r.Field("bS1No", bS1No);
    r.Field("bS2Accept", bS2Accept);
    r.Field("bS2Next", bS2Next);
    r.Field("bS3Accept", bS3Accept);
    r.Field("bS3Back", bS3Back);
    r.Field("togAnalytics", togAnalytics);
    r.Field("togAds", togAds);
    r.Field("texts", texts);
    r.Field("privacies", privacies);
}

void GdprManager::Awake() {
    if (auto* root = ovManager()) root->gdprManager = this;
    InitPrivacies();
    HideAllSteps();
    for (auto& label : texts) {
        if (label)
            label->SetText(ReplaceAll(label->text(), kPlaceholder, engine::Application::productName()));
    }
    OVWidgetUtils::OnClick(bS1Accept, *this, [](GdprManager& p) { p.Accept(); });
    OVWidgetUtils::OnClick(bS2Accept, *this, [](GdprManager& p) { p.Accept(); });
    OVWidgetUtils::OnClick(bS1No, *this, [](GdprManager& p) { p.ShowStep2(); });
    OVWidgetUtils::OnClick(bS2Next, *this, [](GdprManager& p) { p.ShowStep3(); });
    OVWidgetUtils::OnClick(bS3Back, *this, [](GdprManager& p) { p.ShowStep2(); });
    // A toggle that is not set counts as a refusal: with togAnalytics on and togAds missing, the
    // stored answers are true and false.
    OVWidgetUtils::OnClick(bS3Accept, *this, [](GdprManager& p) {
        p.Answer(p.togAnalytics && p.togAnalytics->isOn(), p.togAds && p.togAds->isOn());
    });
}

void GdprManager::InitPrivacies() {
    // Without the button template or its parent no list is built, but the popup's steps still
    // work.
    if (!pfBPrivacy || !gridPrivacies) return;
    for (const Privacy& privacy : privacies) {
        if (!privacy.display) continue;
        auto& entry = engine::Object::Instantiate(*pfBPrivacy, &gridPrivacies->transform());
        entry.gameObject().SetActive(true);
        // The true argument includes inactive children, so the label is found even if it is
        // switched off in the template.
        if (auto* label = entry.GetComponentInChildren<engine::Text>(true)) label->SetText(privacy.label);
        // The link is copied into the listener, so a later change to the privacies list cannot
        // invalidate it.
        entry.onClick.AddListener([link = privacy.link] { engine::Application::OpenURL(link); });
    }
}

void GdprManager::HideAllSteps() {
    if (canvas) canvas->gameObject().SetActive(false);
    OVWidgetUtils::SetActive(step1, false);
    OVWidgetUtils::SetActive(step2, false);
    OVWidgetUtils::SetActive(step3, false);
}

// Hiding everything first keeps at most one step visible, whichever step the player comes from.
void GdprManager::ShowStep(const engine::Ref<engine::GameObject>& step) {
    HideAllSteps();
    if (canvas) canvas->gameObject().SetActive(true);
    OVWidgetUtils::SetActive(step, true);
}

void GdprManager::Show(std::function<void()> action) {
    // The toggles are set before the popup appears, so step 3 opens with the stored choices.
    // Without a data manager they keep their current state.
    if (const OVDataManager* store = data()) {
        if (togAnalytics) togAnalytics->SetIsOn(store->GetGdprAnalytics());
        if (togAds) togAds->SetIsOn(store->GetGdprAds());
    }
    _action = std::move(action);
    ShowStep(step1);
}

void GdprManager::Answer(bool analytics, bool ads) {
    if (OVDataManager* store = data()) {
        store->SetGdprAnalytics(analytics);
        store->SetGdprAds(ads);
    }
    // The flags are stored and the popup is closed before the action runs, so the caller can read
    // the new answers there. The action runs even when no data manager was there to store them.
    HideAllSteps();
    if (_action) _action();
}
