#pragma once

#include <string>

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Event.h"
#include "Engine/Objects/Ref.h"
#include "UI/Text.h"

namespace engine {

// A field the player types into. Changing its text shows it on its text label and raises
// onValueChanged with the new text.
class InputField final : public Behaviour {
public:
    Event<const std::string&> onValueChanged;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The label that shows the typed text (the game tints it).
    const Ref<Text>& textComponent() const { return textComponent_; }
    void SetTextComponent(Ref<Text> label) { textComponent_ = std::move(label); }

    void Reflect(Reflector& reflector) override;

private:
    std::string text_;
    Ref<Text> textComponent_;
};

}  // namespace engine
