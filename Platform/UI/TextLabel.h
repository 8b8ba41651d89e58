#pragma once

#include <string>

#include "UI/Graphic.h"

namespace engine {

// What the two kinds of text label share: the text and its size. The kinds stay separate classes
// because game code asks an object for one kind or the other.
class TextLabel : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }

    void Reflect(Reflector& reflector) override;

protected:
    TextLabel() = default;

private:
    std::string text_;
    float fontSize_ = 14.0f;
};

}  // namespace engine
