#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Script.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Transform;
}  // namespace engine

// The hidden tool window of the settings canvas, opened by a double tap of the version label.
// Behind an access prompt (the game's key) it offers the mediation debugger, an A/B sample chooser
// and input tools for the interstitial interval and the time scale; other code can add buttons.
// Once the prompt has been passed on a device, the window opens straight to its tools.
class SettingsDebugWindow : public engine::Script {
public:
    using CurrentValueSetter = std::function<std::string()>;

    // Access prompt
    engine::Ref<engine::GameObject> pwdPopup;
    engine::Ref<engine::InputField> pwdInput;
    engine::Ref<engine::Button> bPwdCancel;
    engine::Ref<engine::Button> bPwdOk;
    // Tools
    engine::Ref<engine::GameObject> cheatsWindow;
    engine::Ref<engine::Button> bClose;
    engine::Ref<engine::Button> pfDebugButton;
    engine::Ref<engine::Transform> cheatsContent;
    engine::Ref<engine::Button> bMaxDebugger;
    engine::Ref<engine::Button> bChooseAB;
    // A/B chooser
    engine::Ref<engine::GameObject> abInputWindow;
    engine::Ref<engine::Dropdown> abDropdown;
    engine::Ref<engine::Button> bAbCancel;
    engine::Ref<engine::Button> bAbOk;
    // Input tool
    engine::Ref<engine::GameObject> customInputWindow;
    engine::Ref<engine::InputField> customInput;
    engine::Ref<engine::Button> bInputCancel;
    engine::Ref<engine::Button> bInputOk;

    // Wires the whole window; the settings screen calls it once when it starts.
    void Init();
    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

    // A tool button that runs `onClick`; none when the window cannot be reached.
    static engine::Button* AddDirectCustomDebug(std::string_view buttonTitle, std::function<void()> onClick);
    // A tool button that opens the input window with `currentValue`'s text and hands the typed
    // text to `onValidate` on OK.
    static engine::Button* AddInputCustomDebug(std::string_view buttonTitle,
                                               std::function<void(const std::string&)> onValidate,
                                               CurrentValueSetter currentValue = {});

private:
    static SettingsDebugWindow* Window();
    engine::Button* AddButton(std::string_view buttonTitle);
    void InitAccessPrompt();
    void InitABChooser();
    void InitInputTools();
    void ChooseSample();
    // An input tool's action that applies the typed number, or keeps the window open when the text
    // is not one.
    std::function<void(const std::string&)> NumberTool(std::function<void(float)> apply);

    std::function<void(const std::string&)> _currentInputAction;
    bool _keepInputOpen = false;
};
