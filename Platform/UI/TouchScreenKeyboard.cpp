/*
 * Keeps the text and status of a simulated keyboard and traces its opening and closing. Open
 * creates it visible, SetText works while it is visible, and the first accepted Close fixes both
 * text and status.
 */
#include "UI/TouchScreenKeyboard.h"

#include <array>
#include <string_view>

#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"

namespace engine {

namespace {
// Indexed by the value of Status, so the order must match the enum.
constexpr std::array<std::string_view, 4> kStatusNames = {"Visible", "Done", "Canceled", "LostFocus"};

std::string_view NameOf(TouchScreenKeyboard::Status status) {
    return kStatusNames[static_cast<size_t>(status)];
}
}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, Settings settings) {
    auto keyboard = std::make_shared<TouchScreenKeyboard>(std::move(text), std::move(settings));
    Trace::Line("ui", "keyboard open \"" + keyboard->text() + "\"");
    return keyboard;
}

TouchScreenKeyboard::TouchScreenKeyboard(std::string text, Settings settings)
    : text_(std::move(text)), settings_(std::move(settings)) {}

void TouchScreenKeyboard::SetText(std::string text) {
    if (active()) text_ = std::move(text);
}

void TouchScreenKeyboard::Close(Status how) {
    if (how == Status::Visible) {
        Debug::LogError("TouchScreenKeyboard.Close: Visible is not a way to close; the keyboard stays open");
        return;
    }
    // The first close wins: Canceled after Done leaves Done and writes no second trace line.
    if (!active()) return;
    status_ = how;
    Trace::Line("ui", "keyboard closed " + std::string(NameOf(how)) + " \"" + text_ + "\"");
}

}  // namespace engine
