/*
 * Builds the shop's grid by cloning a button template for each entry of SkinModule's list, then
 * collects the buttons so that they can be refreshed together. Start has to build before it
 * collects, because the collection is read from the content's children. A SkinButton calls back
 * into UpdateSkinsUI after a selection.
 */
#include "Src/Packages/UISkin/Scripts/SkinMenu.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Src/Packages/UISkin/Scripts/Skin.h"
#include "Src/Packages/UISkin/Scripts/SkinButton.h"
#include "Src/Packages/UISkin/Scripts/SkinModule.h"
#include "UI/Button.h"
#include "UI/RectTransform.h"

ENGINE_COMPONENT(SkinMenu, 0)

void SkinMenu::Reflect(engine::Reflector& r) {
    AMenu::Reflect(r);
    r.Field("bBack", bBack);
    r.Field("_content", _content);
    r.Field("_pfSkinButton", _pfSkinButton);
    // Another screen's button opens the shop through its wired click.
    r.Method("Display", [this] { Display(); });
}

void SkinMenu::Start() {
    SetupUI();
    _skinsBtn.clear();
    if (_content) {
        // Also picks up skin buttons that were under the content before SetupUI ran.
        for (auto* button : _content->GetComponentsInChildren<SkinButton>()) _skinsBtn.emplace_back(button);
    }
    if (bBack) {
        bBack->onClick.AddListener([this] {
            if (auto* service = ads()) service->ShowInterstitial([this] { Hide(); });
        });
    }
}

void SkinMenu::SetupUI() {
    auto* module = SkinModule::Instance();
    if (!module || !_content || !_pfSkinButton) {
        engine::Debug::LogError("SkinMenu: needs the skin module, its grid (_content) and a button template",
                                this);
        return;
    }
    const auto count = static_cast<int>(module->skins.size());
    // An odd skin takes a row of its own: 5 skins give 2 + 1 = 3 rows, a height of 1065.
    const float height = static_cast<float>(count / 2 + count % 2) * kRowHeight;
    _content->SetSizeDelta({0.0f, height});
    // Moving down by half the height keeps the top edge in place for a centred pivot, whatever the
    // number of rows; x is left as it was.
    _content->SetAnchoredPosition({_content->anchoredPosition().x, -height / 2.0f});
    for (size_t i = 0; i < module->skins.size(); ++i) {
        const auto& skin = module->skins[i];
        auto& object = Instantiate(*_pfSkinButton, &_content->transform());
        // Clones are switched on explicitly, so the template itself may stay inactive.
        object.SetActive(true);
        if (skin) object.SetName(skin->key);  // a path per skin, for touch scripts
        PlaceInGrid(object, static_cast<int>(i), height);
        auto* button = object.GetComponent<SkinButton>();
        // An empty entry keeps its cell but gets no data, so the skins after it hold their places.
        if (!button || !skin) continue;
        button->data(*skin);
        button->SetupUI();
        button->UpdateUI();
    }
}

// Two buttons to a row, from the top of the grid.
void SkinMenu::PlaceInGrid(engine::GameObject& button, int index, float height) {
    if (auto* rect = button.GetComponent<engine::RectTransform>()) {
        // Both offsets are measured to cell centres from the middle of the grid. With 5 skins
        // (height 1065), index 3 gets column 0.5 and row 1.5, so x = 250 and y = 532.5 - 532.5 =
        // 0, the right cell of the middle row.
        const float column = static_cast<float>(index % 2) - 0.5f;
        const float row = static_cast<float>(index / 2) + 0.5f;
        rect->SetAnchoredPosition({column * kColumnWidth, height / 2.0f - row * kRowHeight});
    }
}

void SkinMenu::UpdateSkinsUI() {
    for (auto& button : _skinsBtn) {
        // A button may have been destroyed since Start collected it.
        if (button) button->UpdateUI();
    }
}
