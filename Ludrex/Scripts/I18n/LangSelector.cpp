/*
 * Ties one button to one language code: Init shows the flag and installs the click handler, and a
 * press passes the code to the language manager found through the service root.
 */
#include "Ludrex/Scripts/I18n/LangSelector.h"

#include <utility>

#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/I18n/I18nManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "UI/Button.h"
#include "UI/Image.h"

ENGINE_COMPONENT(LangSelector, 0)

namespace {
I18nManager* CurrentI18nManager() {
    auto* root = BaseManager::OVMANAGER.get();
    return root ? root->i18nManager.get() : nullptr;
}
}  // namespace

void LangSelector::Reflect(engine::Reflector& r) {
    Script::Reflect(r);
    r.Field("bLang", bLang);
    r.Field("icon", icon);
}

void LangSelector::Init(std::string lang, std::function<void()> onChoose) {
    _lang = std::move(lang);
    auto* manager = CurrentI18nManager();
    if (icon && manager) icon->SetSprite(manager->GetLangSprite(_lang));
    if (!bLang) {
        engine::Debug::LogError("LangSelector: no bLang button set for " + _lang, this);
        return;
    }
    // Clearing first lets Init run again on the same button without one press running several
    // handlers.
    bLang->onClick.RemoveAllListeners();
    bLang->onClick.AddListener([self = engine::Ref<LangSelector>(this), onChoose = std::move(onChoose)] {
        if (!self) return;
        // The manager is looked up again at press time, and the language is set before onChoose
        // runs.
        if (auto* chooser = CurrentI18nManager()) chooser->SetLanguage(self->_lang);
        if (onChoose) onChoose();
    });
}
