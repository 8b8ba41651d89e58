#pragma once

#include <string>

#include "Engine/Objects/Ref.h"
#include "Ludrex/Scripts/BaseManager.h"

namespace engine {
class RichText;
class Text;
}  // namespace engine

class I18nManager;

// A localised label: the text typed into the label is the translation key, and the label shows the
// translation in the current language from its creation on.
class I18nElement : public BaseManager {
public:
    bool usingRichText = false;

    void UpdateText();

    void Awake() override;
    void OnDestroyNotQuitting() override;

private:
    I18nManager* i18nManager() const;

    std::string _key;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::RichText> _textRich;
};
