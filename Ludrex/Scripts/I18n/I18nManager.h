#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Objects/Event.h"
#include "Engine/Objects/Ref.h"
#include "Ludrex/Scripts/BaseManager.h"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

class I18nElement;
class I18nResourcesManager;

// The current language: chosen from the device's language on the first run, stored, changed by the
// player, and pushed to every live localised label.
class I18nManager : public BaseManager {
public:
    static constexpr std::string_view DEFAULT_LANGUAGE = "EN";

    engine::Ref<I18nResourcesManager> i18NResourcesManager;
    // Raised after every language change.
    engine::Event<> onChange;

    // The translation of `key` in the stored language, or the key itself when it has none or an empty one.
    std::string GetString(std::string_view key, const engine::Object* debugObject = nullptr) const;
    // The stored code when its table is loaded, otherwise "EN".
    std::string GetLanguage() const;
    void SetLanguage(std::string_view lang);
    engine::Sprite* GetLangSprite(std::string_view lang) const;
    engine::Sprite* GetCurrentSprite() const;

    void AddElement(I18nElement& element);
    void DelElement(const I18nElement& element);

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    I18nResourcesManager* resources() const;

    std::vector<engine::Ref<I18nElement>> _elements;
};
