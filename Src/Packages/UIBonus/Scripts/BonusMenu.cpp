/*
 * Builds and clears a row of offer buttons. Display calls the virtual SetupUI, where a subclass
 * adds its offers through AddBonusBtn, and then collects the buttons found under the content. Hide
 * destroys them again, so each Display starts from new offers.
 */
#include "Src/Packages/UIBonus/Scripts/BonusMenu.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Src/Packages/UIBonus/Scripts/BonusButton.h"
#include "Src/Packages/UIBonus/Scripts/BonusModule.h"
#include "Src/Scripts/Game.h"
#include "UI/Button.h"
#include "UI/RectTransform.h"

ENGINE_COMPONENT(BonusMenu, 0)

namespace {
constexpr float kGap = 50.0f;  // pixels between two offer buttons
}

void BonusMenu::Reflect(engine::Reflector& r) {
    AMenu::Reflect(r);
    r.Field("bNoThanks", bNoThanks);
    r.Field("_content", _content);
    r.Field("_pfBonusButton", _pfBonusButton);
}

void BonusMenu::Start() {
    SceneStart();
}

void BonusMenu::SceneStart() {
    if (!bNoThanks) return;
    bNoThanks->onClick.AddListener([this] {
        if (auto* service = ads()) {
            service->ShowInterstitial([this] {
                Hide();
                Game::Play();
            });
        }
    });
}

void BonusMenu::Display() {
    AMenu::Display();
    SetupUI();
    // Collected only after SetupUI, since that is where the offers are made; earlier, the list
    // would miss them.
    _bonusBtn.clear();
    if (!_content) return;
    for (auto* button : _content->gameObject().GetComponentsInChildren<BonusButton>())
        _bonusBtn.emplace_back(button);
}

void BonusMenu::Hide() {
    AMenu::Hide();
    CleanOldBonuses();
}

void BonusMenu::SetupUI() {
    BonusModule::Reset();
}

BonusButton* BonusMenu::AddBonusBtn(Bonus& bonus) {
    if (!_pfBonusButton) return nullptr;
    auto& made = Instantiate(*_pfBonusButton, _content.get());
    made.SetActive(true);
    // Runs after each addition, because one more button shifts the centre of the row and the
    // earlier ones have to move too.
    PlaceSideBySide();
    auto* button = made.GetComponent<BonusButton>();
    if (button) button->Setup(bonus);
    return button;
}

// The content has no layout of its own: its live buttons stand side by side, centred.
void BonusMenu::PlaceSideBySide() const {
    std::vector<engine::RectTransform*> buttons;
    for (size_t i = 0; i < _content->childCount(); ++i) {
        auto& child = _content->GetChild(i)->gameObject();
        if (child.control()->destroyRequested) continue;  // an old offer, gone at the end of the frame
        if (auto* rect = child.GetComponent<engine::RectTransform>()) buttons.push_back(rect);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float width = buttons[i]->sizeDelta().x + kGap;
        // Two buttons 200 wide give a step of 250 and land at -125 and 125; a single one lands at
        // 0. Each step uses the button's own width, so the row is even only for equal widths.
        const float x = (static_cast<float>(i) - static_cast<float>(buttons.size() - 1) / 2.0f) * width;
        buttons[i]->SetAnchoredPosition({x, 0.0f});
    }
}

void BonusMenu::CleanOldBonuses() {
    if (!_content) return;
    // Destruction waits for the end of the frame, so the child count holds still and the index
    // skips nobody.
    for (size_t i = 0; i < _content->childCount(); ++i) Destroy(&_content->GetChild(i)->gameObject());
}
