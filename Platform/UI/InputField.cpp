/*
 * SetText stores the text, then updates the label, then raises the event, so listeners find both
 * current.
 */
#include "UI/InputField.h"

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

ENGINE_COMPONENT(InputField, 0)

void InputField::SetText(std::string text) {
    // Setting the same text again raises no event.
    if (text == text_) return;
    text_ = std::move(text);
    if (textComponent_) textComponent_->SetText(text_);
    onValueChanged.Invoke(text_);
}

void InputField::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("text", text_);
    reflector.Field("textComponent", textComponent_);
}

}  // namespace engine
