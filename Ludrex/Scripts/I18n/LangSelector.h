#pragma once

#include <functional>
#include <string>

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Script.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// One language button of the settings screen, showing the language's flag.
class LangSelector : public engine::Script {
public:
    engine::Ref<engine::Button> bLang;
    engine::Ref<engine::Image> icon;

    const std::string& lang() const { return _lang; }
    // Binds the button to `lang`; a press sets that language and then runs `onChoose`.
    void Init(std::string lang, std::function<void()> onChoose);

    void Reflect(engine::Reflector& r) override;

private:
    std::string _lang;
};
