#pragma once

#include <memory>
#include <string>

namespace engine {

// The phone's on-screen keyboard. Headless there is nobody to type: a keyboard stays open, showing
// the text it was given, until code types into it or closes it.
class TouchScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    // How the keyboard is asked to look and behave; the stand-in only keeps them.
    struct Settings {
        int keyboardType = 0;  // 0: the default layout
        bool autocorrection = true;
        bool multiline = false;
        bool secure = false;
        bool alert = false;
        std::string textPlaceholder;
        int characterLimit = 0;  // 0: no limit
    };

    // Opens a keyboard; the caller holds it while it waits for the player.
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text, Settings settings);
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text) {
        return Open(std::move(text), Settings());
    }

    TouchScreenKeyboard(std::string text, Settings settings);

    const std::string& text() const { return text_; }
    // What the player typed; ignored once the keyboard has closed.
    void SetText(std::string text);
    const Settings& settings() const { return settings_; }
    Status status() const { return status_; }
    bool active() const { return status_ == Status::Visible; }

    // Closes the keyboard as confirmed (Done), cancelled or having lost focus; Visible is refused
    // with an error line, and a closed keyboard stays as it closed.
    void Close(Status how);

private:
    std::string text_;
    Settings settings_;
    Status status_ = Status::Visible;
};

}  // namespace engine
