/*
 * Decides on each Display whether the home screen shows an offer or Play. Play is hidden first,
 * and each way out of the offer brings it back: Hide does so at once, a watched video after the
 * fade. The base Display calls SetupUI, which draws the power-ups, and only then are the level and
 * the active ones checked, so an offer already built may be taken down again.
 */
#include "Src/Packages/UIBonus/Scripts/Reward/BMReward.h"

#include <string>

#include "Engine/Math/Random.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Src/Packages/UIBonus/Scripts/Bonus.h"
#include "Src/Packages/UIBonus/Scripts/BonusButton.h"
#include "Src/Packages/UIBonus/Scripts/BonusModule.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Menus/MenuHome.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "Tween/Tweens.h"
#include "UI/Button.h"
#include "UI/Image.h"

ENGINE_COMPONENT(BMReward, 0)

namespace {
constexpr int kOffers = 2;
constexpr float kFadeSeconds = 0.5f;

engine::Image* ImageOf(const engine::Ref<engine::Button>& button) {
    return button ? button->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void BMReward::Reflect(engine::Reflector& r) {
    BonusMenu::Reflect(r);
    r.Field("persistence", persistence);
}

void BMReward::Awake() {
    BonusMenu::Awake();
    // Kept because the fade after a grant leaves the button at alpha 0; Display restores this
    // value.
    if (auto* image = ImageOf(bNoThanks)) alphaValue = image->color().a;
}

void BMReward::ShowPlay(bool shown) const {
    auto* home = game() ? game()->menuHome.get() : nullptr;
    if (home && home->bPlay) home->bPlay->gameObject().SetActive(shown);
}

void BMReward::Display() {
    ShowPlay(false);
    if (bNoThanks) {
        bNoThanks->gameObject().SetActive(true);
        if (auto* image = ImageOf(bNoThanks)) {
            auto colour = image->color();
            colour.a = alphaValue;
            image->SetColor(colour);
        }
    }
    BonusMenu::Display();
    const int level = dataManager() ? dataManager()->GetLevel() : DataManager::DEFAULT_LEVEL;
    // Checked after the base Display, whose Reset has just brought the exclusions up to date; an
    // active power-up that this level excludes therefore does not block the offer.
    if (level == 1 || !BonusModule::GetActiveBonuses().empty()) {
        Hide();
    } else if (gameObject().activeSelf()) {
        std::string offered;
        for (const auto& button : bonusBtn()) {
            if (button && button->data()) offered += " " + button->data()->key;
        }
        engine::Trace::Line("bonus", "offer" + offered);
    }
}

void BMReward::Hide() {
    BonusMenu::Hide();
    ShowPlay(true);
}

void BMReward::SetupUI() {
    BonusMenu::SetupUI();
    auto left = BonusModule::GetInactiveBonuses();
    if (left.empty()) {
        Hide();
        return;
    }
    for (int pass = 0; pass < kOffers && !left.empty(); ++pass) {
        // The index must stay below the size, from 0 to 2 for three candidates. The drawn one is
        // erased below, so the same power-up cannot be offered twice; with one candidate the loop
        // ends after one pass.
        const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
        if (left[index]) Offer(*left[index]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void BMReward::Offer(Bonus& bonus) {
    auto* button = AddBonusBtn(bonus);
    if (!button || !button->bActivate) return;
    // The video ends long after the click, and Hide may have destroyed the button by then; the
    // reference lets the callback notice, where a plain pointer would dangle.
    engine::Ref<BonusButton> offer = button;
    button->bActivate->onClick.AddListener([this, offer] {
        auto* service = ads();
        if (!service) return;
        service->ShowRewarded([this, offer](bool watched) {
            if (!watched || !offer) return;
            offer->UnlockBonus(persistence);
            if (auto* image = ImageOf(offer->bActivate)) image->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
            OnClickBonus();
        });
    });
}

void BMReward::OnClickBonus() {
    // If a second offer is watched after the fade has finished, the no-thanks button is already
    // inactive and Play is showing, so nothing is left to do.
    if (!bNoThanks || !bNoThanks->gameObject().activeInHierarchy()) return;
    auto* image = ImageOf(bNoThanks);
    if (!image) return;
    engine::Tweens::Fade([image] { return image->color(); },
                         [image](const engine::Color& c) { image->SetColor(c); }, 0.0f, kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*image)
        .OnComplete([this] {
            // At alpha 0 the button would still be there to click, so it is deactivated before
            // Play takes over.
            if (bNoThanks) bNoThanks->gameObject().SetActive(false);
            ShowPlay(true);
        });
}
