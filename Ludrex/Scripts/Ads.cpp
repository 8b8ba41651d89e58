/*
 * Registers the view for cross promotion at Awake and parks its button far off screen, where its
 * object stays active.
 */
#include "Ludrex/Scripts/Ads.h"

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "UI/Button.h"
#include "UI/RawImage.h"
#include "UI/RectTransform.h"
#include "UI/Text.h"
#include "UI/VideoPlayer.h"

ENGINE_COMPONENT(Ads, 0)

void Ads::Reflect(engine::Reflector& r) {
    BaseManager::Reflect(r);
    r.Field("utilsAds", utilsAds);
    r.Field("videoPlayer", videoPlayer);
    r.Field("view", view);
    r.Field("nameGame", nameGame);
    r.Field("button", button);
}

void Ads::Awake() {
    SetCrossPromo(this);
    HideBox();
}

void Ads::HideBox() {
    if (button) button->transform().SetLocalPosition({-10000, 0, 0});
}

void Ads::ShowBox() {
    if (!button) return;
    button->transform().SetLocalPosition({0, 0, 0});
    // The anchored position is set last and so decides where the button ends up on its canvas; the
    // call above also brings its depth back to 0.
    if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
}
