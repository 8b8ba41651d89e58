/*
 * Runs the debug window: an access prompt, then a list of tools, with two smaller windows for
 * choosing a sample and for typing a value. Init wires the buttons once, while OnEnable decides at
 * each opening whether the prompt or the tools appear, from a flag in the data manager. All input
 * tools share one input window: pressing a tool's button stores its action in _currentInputAction,
 * and OK runs that action on the typed text. An action can set _keepInputOpen to stop OK from
 * closing the window. The static functions reach the window through the root's settings screen, so
 * that must be registered first.
 */
#include "Ludrex/Scripts/Settings/SettingsDebugWindow.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/PrintableText.h"
#include "Ludrex/Scripts/ABTestingManager.h"
#include "Ludrex/Scripts/Abstracts/ADataManager.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Settings/SettingManager.h"
#include "Ludrex/Scripts/Utils/OVWidgetUtils.h"
#include "Sdk/AdMediationSdk.h"
#include "UI/Button.h"
#include "UI/Dropdown.h"
#include "UI/InputField.h"
#include "UI/RectTransform.h"
#include "UI/Text.h"

ENGINE_COMPONENT(SettingsDebugWindow, 0)

namespace {

constexpr float kButtonSpacing = 1.15f;  // in button heights

void SetTextColour(const engine::Ref<engine::InputField>& field, const engine::Color& colour) {
    if (field && field->textComponent()) field->textComponent()->SetColor(colour);
}

// A decimal number as a person types it: blanks around it and one leading "+" are fine. Anything
// else after it, and a value that is not finite (inf, nan, beyond the float range), is no number.
std::optional<float> ReadNumber(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    // Empty text and text made only of blanks end here, so the trimming below has at least one
    // character to keep: "  +1.5 " becomes "+1.5".
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // std::from_chars takes a leading minus but no plus, so the plus is removed by hand. Without
    // the second test "+-3" would then pass as -3.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
    }
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Each test catches a different input: "abc" and "1e99" give an error, "1.5s" stops before the
    // end, and "inf" or "nan" parse well but are not finite.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string WriteNumber(float value) {
    char buffer[32];
    // Gives the shortest text that reads back as the same float, whatever the locale: 0.1f becomes
    // "0.1". The buffer of 32 characters holds any float in this form, so the result's error code
    // needs no test.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

OVManager* Root() {
    return OVManager::instance.get();
}

}  // namespace

void SettingsDebugWindow::Reflect(engine::Reflector& r) {
    Script::Reflect(r);
    r.Field("pwdPopup", pwdPopup);
    r.Field("pwdInput", pwdInput);
    r.Field("bPwdCancel", bPwdCancel);
    r.Field("bPwdOk", bPwdOk);
    r.Field("cheatsWindow", cheatsWindow);
    r.Field("bClose", bClose);
    r.Field("pfDebugButton", pfDebugButton);
    r.Field("cheatsContent", cheatsContent);
    r.Field("bMaxDebugger", bMaxDebugger);
    r.Field("bChooseAB", bChooseAB);
    r.Field("abInputWindow", abInputWindow);
    r.Field("abDropdown", abDropdown);
    r.Field("bAbCancel", bAbCancel);
    r.Field("bAbOk", bAbOk);
    r.Field("customInputWindow", customInputWindow);
    r.Field("customInput", customInput);
    r.Field("bInputCancel", bInputCancel);
    r.Field("bInputOk", bInputOk);
}

// Listeners add up, so a second call would run each action twice and add the input tools to the
// list again.
void SettingsDebugWindow::Init() {
    OVWidgetUtils::OnClick(bClose, *this, [](SettingsDebugWindow& w) { w.gameObject().SetActive(false); });
    InitAccessPrompt();
    OVWidgetUtils::OnClick(bMaxDebugger, *this,
                           [](SettingsDebugWindow&) { engine::AdMediationSdk::ShowMediationDebugger(); });
    InitABChooser();
    OVWidgetUtils::OnClick(bInputCancel, *this, [](SettingsDebugWindow& w) {
        OVWidgetUtils::SetActive(w.customInputWindow, false);
    });
    OVWidgetUtils::OnClick(bInputOk, *this, [](SettingsDebugWindow& w) {
        // The order matters: the flag is cleared, the action may set it, and only then is it read.
        // In the time scale tool "0.5" leaves it false and the window closes, while "abc" sets it
        // and the window stays. Without the reset, one bad entry would keep the window open after
        // a good one.
        w._keepInputOpen = false;
        if (w._currentInputAction && w.customInput) w._currentInputAction(w.customInput->text());
        if (!w._keepInputOpen) OVWidgetUtils::SetActive(w.customInputWindow, false);
    });
    InitInputTools();
}

void SettingsDebugWindow::OnEnable() {
    const OVManager* root = Root();
    // A missing root or store counts as not yet opened, so the prompt appears. The prompt and the
    // tools get opposite states and never show together.
    const bool opened = root && root->dataManager && root->dataManager->GetDebugWindowOpened();
    OVWidgetUtils::SetActive(pwdPopup, !opened);
    OVWidgetUtils::SetActive(cheatsWindow, opened);
    // Both smaller windows are closed at each opening, so one left open when the window was last
    // hidden does not come back.
    OVWidgetUtils::SetActive(abInputWindow, false);
    OVWidgetUtils::SetActive(customInputWindow, false);
}

void SettingsDebugWindow::InitAccessPrompt() {
    OVWidgetUtils::OnClick(bPwdCancel, *this,
                           [](SettingsDebugWindow& w) { w.gameObject().SetActive(false); });
    if (pwdInput) {
        // Typing turns the text black again after a refused entry has turned it red.
        pwdInput->onValueChanged.AddListener(
            [self = engine::Ref<SettingsDebugWindow>(this)](const std::string&) {
                if (self) SetTextColour(self->pwdInput, engine::Color(0, 0, 0, 1));
            },
            this);
    }
    OVWidgetUtils::OnClick(bPwdOk, *this, [](SettingsDebugWindow& w) {
        const OVManager* root = Root();
        const OVConfig* configuration = root ? root->ovConfig.get() : nullptr;
        // The text must equal the key exactly: case counts and blanks are not trimmed. A missing
        // configuration is treated like a wrong entry.
        if (!w.pwdInput || !configuration || w.pwdInput->text() != configuration->gameOvId) {
            SetTextColour(w.pwdInput, engine::Color(1, 0, 0, 1));
            return;
        }
        // The flag is what lets OnEnable skip the prompt next time. Without a store the tools
        // still open now, but the prompt returns at the next opening.
        if (root->dataManager) root->dataManager->SetDebugWindowOpened(true);
        OVWidgetUtils::SetActive(w.pwdPopup, false);
        OVWidgetUtils::SetActive(w.cheatsWindow, true);
    });
}

void SettingsDebugWindow::InitABChooser() {
    const OVManager* root = Root();
    const OVConfig* configuration = root ? root->ovConfig.get() : nullptr;
    const bool samples = configuration && !configuration->ABSamples.empty();
    // Without samples the button cannot be pressed, and the return below leaves the chooser's
    // buttons without listeners.
    if (bChooseAB) bChooseAB->SetInteractable(samples);
    if (!samples) return;
    if (abDropdown) {
        abDropdown->ClearOptions();
        // The control group goes first, so two configured samples make three options, with control
        // at index 0. Clearing beforehand removes whatever options the template brought.
        std::vector<std::string> options{std::string(ABTestingManager::CONTROL)};
        options.insert(options.end(), configuration->ABSamples.begin(), configuration->ABSamples.end());
        abDropdown->AddOptions(options);
    }
    OVWidgetUtils::OnClick(bChooseAB, *this,
                           [](SettingsDebugWindow& w) { OVWidgetUtils::SetActive(w.abInputWindow, true); });
    OVWidgetUtils::OnClick(bAbCancel, *this,
                           [](SettingsDebugWindow& w) { OVWidgetUtils::SetActive(w.abInputWindow, false); });
    OVWidgetUtils::OnClick(bAbOk, *this, [](SettingsDebugWindow& w) { w.ChooseSample(); });
}

void SettingsDebugWindow::ChooseSample() {
    OVManager* root = Root();
    // Everything the choice needs is checked before the deletion, so a failure here leaves the
    // player's data untouched.
    if (!root || !root->abTestingManager || !root->dataManager || !abDropdown ||
        abDropdown->options().empty()) {
        engine::Debug::LogError(
            "SettingsDebugWindow: no A/B testing manager, store or sample list to choose from", this);
        return;
    }
    const std::string chosen = abDropdown->options()[static_cast<size_t>(abDropdown->value())];
    // The whole store goes, the game's progress too: the next launch is a first launch in that sample.
    ADataManager::DeleteAll(true);
    // Must come after DeleteAll, which would otherwise wipe the new sample along with the rest.
    root->dataManager->SetPlayerSample(root->abTestingManager->ConvertSample(chosen));
    engine::Application::Quit();
}

std::function<void(const std::string&)> SettingsDebugWindow::NumberTool(std::function<void(float)> apply) {
    return [self = engine::Ref<SettingsDebugWindow>(this),
            apply = std::move(apply)](const std::string& text) {
        // "0.5" calls apply with 0.5, while "fast" leaves apply uncalled. Only the failure path
        // touches the window, so only that path checks the reference.
        if (const auto value = ReadNumber(text)) {
            apply(*value);
        } else if (self) {
            // The value stays as it was and the window stays open for another try.
            self->_keepInputOpen = true;
            engine::Debug::LogWarning(
                "SettingsDebugWindow: \"" + engine::PrintableText(text) + "\" is not a number", self.get());
        }
    };
}

void SettingsDebugWindow::InitInputTools() {
    AddInputCustomDebug("Change Interstitial Delay", NumberTool([](float seconds) {
                            const OVManager* root = Root();
                            // The value goes to the ads manager as an override; the
                            // configuration's own interval is not changed.
                            if (root && root->adsManager)
                                root->adsManager->delayInterstitialOverride = seconds;
                        }),
                        [] {
                            const OVManager* root = Root();
                            const AdsManager* ads = root ? root->adsManager.get() : nullptr;
                            // Zero counts as an override, a negative value as none. After typing
                            // -1 the tool therefore shows the configured interval again, or an
                            // empty text if there is no configuration.
                            if (ads && ads->delayInterstitialOverride >= 0) {
                                return WriteNumber(ads->delayInterstitialOverride);
                            }
                            return root && root->ovConfig ? WriteNumber(root->ovConfig->InterstitialInterval)
                                                          : std::string();
                        });
    AddInputCustomDebug("Change Timescale",
                        NumberTool([](float scale) { engine::Time::SetTimeScale(scale); }),
                        [] { return WriteNumber(engine::Time::timeScale()); });
}

// Lets the static functions work without a window in hand. It returns null, after logging, until
// SettingManager's Awake has registered the screen with the root.
SettingsDebugWindow* SettingsDebugWindow::Window() {
    const OVManager* root = Root();
    SettingsDebugWindow* window =
        root && root->settingManager ? root->settingManager->debugWindow.get() : nullptr;
    if (!window)
        engine::Debug::LogError("SettingsDebugWindow: the root's settings screen has no debug window");
    return window;
}

engine::Button* SettingsDebugWindow::AddButton(std::string_view buttonTitle) {
    if (!pfDebugButton) {
        engine::Debug::LogError("SettingsDebugWindow: no pfDebugButton set on the template", this);
        return nullptr;
    }
    // Counted before the new button is created, so the first one in an empty list gets index 0.
    // With a height of 100 the third sits at -2 * 100 * 1.15 = -230. Children already in the
    // content take up places too.
    const size_t index = cheatsContent ? cheatsContent->childCount() : 0;
    auto& button = engine::Object::Instantiate(*pfDebugButton, cheatsContent.get());
    // Drops listeners that the copy may have brought along, so the button runs only what its
    // caller adds.
    button.onClick.RemoveAllListeners();
    // One under the other, in the order they were added.
    if (auto* rect = button.GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0, -static_cast<float>(index) * rect->sizeDelta().y * kButtonSpacing});
    }
    if (auto* label = button.GetComponentInChildren<engine::Text>(true))
        label->SetText(std::string(buttonTitle));
    return &button;
}

engine::Button* SettingsDebugWindow::AddDirectCustomDebug(std::string_view buttonTitle,
                                                          std::function<void()> onClick) {
    SettingsDebugWindow* window = Window();
    engine::Button* button = window ? window->AddButton(buttonTitle) : nullptr;
    // An empty function is not added, because calling one would throw; the caller still gets the
    // button and can add listeners itself.
    if (button && onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Button* SettingsDebugWindow::AddInputCustomDebug(std::string_view buttonTitle,
                                                         std::function<void(const std::string&)> onValidate,
                                                         CurrentValueSetter currentValue) {
    SettingsDebugWindow* window = Window();
    engine::Button* button = window ? window->AddButton(buttonTitle) : nullptr;
    if (!button) return nullptr;
    button->onClick.AddListener([self = engine::Ref<SettingsDebugWindow>(window),
                                 onValidate = std::move(onValidate), currentValue = std::move(currentValue)] {
        if (!self) return;
        OVWidgetUtils::SetActive(self->customInputWindow, true);
        // The text is fetched at each press, so it shows the present value. Without a currentValue
        // the field is emptied, which removes what the previous tool left there.
        if (self->customInput) self->customInput->SetText(currentValue ? currentValue() : std::string());
        // Copied, not moved, because the same button can be pressed again. It replaces the action
        // of the tool opened before.
        self->_currentInputAction = onValidate;
    });
    return button;
}
