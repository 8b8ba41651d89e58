/*
 * Chooses the language on the first start, translates keys for the labels and refreshes them when
 * the language changes. The current code lives in the data manager and the translations and
 * sprites in the resources manager, so this class keeps only the list of registered labels.
 * Lookups fall back to the key itself or to the default language when something is missing.
 */
#include "Ludrex/Scripts/I18n/I18nManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/SystemLanguage.h"
#include "Ludrex/Scripts/I18n/I18nElement.h"
#include "Ludrex/Scripts/I18n/I18nResourcesManager.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"

ENGINE_COMPONENT(I18nManager, -14)

namespace {

using engine::SystemLanguage;

// Device languages that start the game in a language of their own; some share a neighbour's table.
constexpr auto kFirstLanguages = std::to_array<std::pair<SystemLanguage, std::string_view>>({
    {SystemLanguage::Afrikaans, "AF"},
    {SystemLanguage::Arabic, "AR"},
    {SystemLanguage::Basque, "ES"},
    {SystemLanguage::Belarusian, "RU"},
    {SystemLanguage::Bulgarian, "BG"},
    {SystemLanguage::Catalan, "ES"},
    {SystemLanguage::Chinese, "ZH"},
    {SystemLanguage::ChineseSimplified, "ZH"},
    {SystemLanguage::ChineseTraditional, "ZH"},
    {SystemLanguage::Czech, "CS"},
    {SystemLanguage::Danish, "DA"},
    {SystemLanguage::Dutch, "NL"},
    {SystemLanguage::English, "EN"},
    {SystemLanguage::Estonian, "ET"},
    {SystemLanguage::Faroese, "FO"},
    {SystemLanguage::Finnish, "FI"},
    {SystemLanguage::French, "FR"},
    {SystemLanguage::German, "DE"},
    {SystemLanguage::Greek, "EL"},
    {SystemLanguage::Hebrew, "IW"},
    {SystemLanguage::Hungarian, "HU"},
    {SystemLanguage::Icelandic, "IS"},
    {SystemLanguage::Indonesian, "IN"},
    {SystemLanguage::Italian, "IT"},
    {SystemLanguage::Japanese, "JA"},
    {SystemLanguage::Korean, "KO"},
    {SystemLanguage::Latvian, "LV"},
    {SystemLanguage::Lithuanian, "LT"},
    {SystemLanguage::Norwegian, "NO"},
    {SystemLanguage::Polish, "PL"},
    {SystemLanguage::Portuguese, "PT"},
    {SystemLanguage::Romanian, "RO"},
    {SystemLanguage::Russian, "RU"},
    {SystemLanguage::SerboCroatian, "SH"},
    {SystemLanguage::Slovak, "SK"},
    {SystemLanguage::Slovenian, "SL"},
    {SystemLanguage::Spanish, "ES"},
    {SystemLanguage::Swedish, "SV"},
    {SystemLanguage::Thai, "TH"},
    {SystemLanguage::Turkish, "TR"},
    {SystemLanguage::Ukrainian, "RU"},
    {SystemLanguage::Vietnamese, "VI"},
});

// The code that a device language starts the game in; "EN" for every language without one.
std::string_view LanguageCodeOf(SystemLanguage language) {
    // The projection compares only the language of each pair. Ukrainian gives "RU", while a
    // language that is not in the table reaches the end and gives DEFAULT_LANGUAGE.
    const auto found =
        std::ranges::find(kFirstLanguages, language, &std::pair<SystemLanguage, std::string_view>::first);
    return found == kFirstLanguages.end() ? I18nManager::DEFAULT_LANGUAGE : found->second;
}

}  // namespace

void I18nManager::Reflect(engine::Reflector& r) {
    BaseManager::Reflect(r);
    r.Field("i18NResourcesManager", i18NResourcesManager);
}

void I18nManager::Awake() {
    if (auto* root = ovManager()) root->i18nManager = this;
    auto* store = data();
    // A language that is already stored wins over the device's, so a choice made earlier survives
    // a restart.
    if (!store || store->HasLanguage()) return;
    SetLanguage(LanguageCodeOf(engine::Application::systemLanguage()));
}

// Text without a translation shows its key: if the tables give an empty string for "PLAY", the
// label reads "PLAY". The same happens when the tables or the data manager are missing.
std::string I18nManager::GetString(std::string_view key, const engine::Object* debugObject) const {
    auto* tables = resources();
    auto* store = data();
    if (!tables || !store) return std::string(key);
    std::string translation = tables->GetString(key, store->GetLanguage(), debugObject);
    return translation.empty() ? std::string(key) : translation;
}

std::string I18nManager::GetLanguage() const {
    auto* tables = resources();
    auto* store = data();
    if (!tables || !store) return std::string(DEFAULT_LANGUAGE);
    std::string stored = store->GetLanguage();
    // A stored code counts only if the tables have strings for it. With "FO" stored and no such
    // table, the result is DEFAULT_LANGUAGE, and the stored value stays as it is.
    return tables->GetStrings(stored) ? stored : std::string(DEFAULT_LANGUAGE);
}

void I18nManager::SetLanguage(std::string_view lang) {
    // The code has to be stored before the labels refresh, since each label reads it back through
    // GetString and would otherwise show the old language again.
    if (auto* store = data()) store->SetLanguage(lang);
    // A label may register or leave while the others refresh, so walk a copy.
    const auto elements = _elements;
    for (const auto& element : elements) {
        // A label destroyed in the meantime leaves an empty reference in the copy, which is
        // skipped.
        if (element) element->UpdateText();
    }
    // Listeners are told last, when the registered labels already show the new language.
    onChange.Invoke();
}

engine::Sprite* I18nManager::GetLangSprite(std::string_view lang) const {
    auto* tables = resources();
    return tables ? tables->GetSprite(lang) : nullptr;
}

engine::Sprite* I18nManager::GetCurrentSprite() const {
    // Goes through GetLanguage, so a stored language without a table gets the default language's
    // sprite.
    return GetLangSprite(GetLanguage());
}

void I18nManager::AddElement(I18nElement& element) {
    // Duplicates are not checked: an element added twice would be refreshed twice. I18nElement
    // adds itself once, in Awake.
    _elements.emplace_back(&element);
}

void I18nManager::DelElement(const I18nElement& element) {
    engine::RemoveFromRefs(_elements, element);
}

I18nResourcesManager* I18nManager::resources() const {
    // The error is logged on each call while the field is unset, and the callers must handle the
    // null that follows.
    if (!i18NResourcesManager) {
        engine::Debug::LogError("[Ludrex] I18nManager : no i18NResourcesManager set on the template", this);
    }
    return i18NResourcesManager.get();
}
