/*
 * Reads the translation key from the label's own text, then overwrites that text with the
 * translation. After the first update it registers with the language manager, which calls
 * UpdateText again on each language change, and it unregisters when destroyed during play.
 */
#include "Ludrex/Scripts/I18n/I18nElement.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/I18n/I18nManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "UI/RichText.h"
#include "UI/Text.h"

ENGINE_COMPONENT(I18nElement, 0)

void I18nElement::Awake() {
    if (auto* text = GetComponent<engine::Text>()) {
        _text = text;
        // The key must be saved before UpdateText runs, because from then on the label holds a
        // translation and no longer the key.
        _key = text->text();
    } else if (auto* rich = GetComponent<engine::RichText>()) {
        _textRich = rich;
        _key = rich->text();
        usingRichText = true;
    } else {
        engine::Debug::LogError("Text component not found for translation", &gameObject());
        return;
    }
    auto* manager = i18nManager();
    if (!manager) {
        engine::Debug::LogError(
            "[Ludrex] I18nElement : no i18nManager on the root; \"" + _key + "\" stays untranslated",
            &gameObject());
        return;
    }
    UpdateText();
    manager->AddElement(*this);
}

void I18nElement::UpdateText() {
    // Starts from the saved key and not from the displayed text, so it can be repeated for one
    // language after another.
    auto* manager = i18nManager();
    if (!manager) return;
    std::string translation = manager->GetString(_key, &gameObject());
    if (usingRichText) {
        if (_textRich) _textRich->SetText(std::move(translation));
    } else if (_text) {
        _text->SetText(std::move(translation));
    }
}

void I18nElement::OnDestroyNotQuitting() {
    if (auto* manager = i18nManager()) manager->DelElement(*this);
}

I18nManager* I18nElement::i18nManager() const {
    auto* root = ovManager();
    return root ? root->i18nManager.get() : nullptr;
}
