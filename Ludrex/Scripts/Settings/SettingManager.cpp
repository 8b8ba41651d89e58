/*
 * Runs the settings screen in two stages. Awake registers it with the root and shows the switches
 * that the configuration enables; Start then builds the language list, wires the buttons, paints
 * the switches and sets up the debug window. A press on a switch changes the value in the data
 * manager, and RefreshTints reads it back from there, so the colours follow the store and no copy
 * is kept here. Other managers are looked up through the root when they are needed, and a missing
 * one skips its step.
 */
#include "Ludrex/Scripts/Settings/SettingManager.h"

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Screen.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/ABTestingManager.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/I18n/I18nManager.h"
#include "Ludrex/Scripts/I18n/I18nResourcesManager.h"
#include "Ludrex/Scripts/I18n/LangSelector.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Settings/SettingsDebugWindow.h"
#include "Ludrex/Scripts/Sound/SoundManager.h"
#include "Ludrex/Scripts/VibrationManager.h"
#include "UI/Button.h"
#include "UI/CanvasScaler.h"
#include "UI/Image.h"
#include "UI/Text.h"

ENGINE_COMPONENT(SettingManager, -10)

namespace {

constexpr float kLandscapeMatch = 0.69f;
constexpr float kSwitchImpactDelta = 0.03f;

template <class T>
void SetActive(const engine::Ref<T>& widget, bool active) {
    // Widgets may be left unset on the template, so an empty reference is passed over here and the
    // callers need no check of their own.
    if (widget) widget->gameObject().SetActive(active);
}

template <class T>
bool ActiveSelf(const engine::Ref<T>& widget) {
    return widget && widget->gameObject().activeSelf();
}

// Shows whether a switch is on; switches of features that the configuration leaves off keep their colour.
void Tint(const engine::Ref<engine::Button>& button, bool featureOn, bool switchOn) {
    if (!featureOn || !button || !button->image()) return;
    button->image()->SetColor(switchOn ? SettingManager::COLOR_ON : SettingManager::COLOR_OFF);
}

}  // namespace

void SettingManager::Reflect(engine::Reflector& r) {
    BaseManager::Reflect(r);
    r.Field("content", content);
    r.Field("bClose", bClose);
    r.Field("bCloseBlackBG", bCloseBlackBG);
    r.Field("bDataPrivacy", bDataPrivacy);
    r.Field("bSoundEffect", bSoundEffect);
    r.Field("bSoundMusic", bSoundMusic);
    r.Field("bVibration", bVibration);
    r.Field("panelBts", panelBts);
    r.Field("bLang", bLang);
    r.Field("langsContent", langsContent);
    r.Field("langSelectors", langSelectors);
    r.Field("tVersion", tVersion);
    r.Field("bVersion", bVersion);
    r.Field("debugWindow", debugWindow);
}

// Runs before Start, which relies on two results of this method: the root's link to this screen
// and the visibility of the switches.
void SettingManager::Awake() {
    UpdateCanvasScaler();
    if (auto* root = ovManager()) root->settingManager = this;
    if (const OVConfig* configuration = config()) ShowSwitchesOfEnabledFeatures(*configuration);
    // Hidden until InitLanguages finds at least two languages; Start counts the button's active
    // state when it decides whether to show the panel.
    SetActive(bLang, false);
    WriteVersion();
    Listen(bVersion, "bVersion", [this] { OnVersionTap(); });
}

void SettingManager::Start() {
    // Comes before the panel test because it may turn bLang on. In the other order, a game whose
    // only option is the language would keep its panel hidden.
    InitLanguages();
    if (panelBts) {
        panelBts->SetActive(ActiveSelf(bSoundEffect) || ActiveSelf(bSoundMusic) || ActiveSelf(bVibration) ||
                            ActiveSelf(bLang));
    }
    AddButtonListeners();
    RefreshTints();
    // Init adds its tool buttons through static functions that find the window by way of the
    // root's settingManager, so the registration in Awake must have happened already.
    if (debugWindow) debugWindow->Init();
}

void SettingManager::Show() {
    if (content) content->SetActive(true);
    SetActive(langsContent, false);
}

void SettingManager::UpdateCanvasScaler() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    // A 1920x1080 screen gets 0.69 and a 1080x1920 one gets 0; a square screen does not count as
    // landscape and gets 0 too.
    scaler->SetMatchWidthOrHeight(landscape ? kLandscapeMatch : 0.0f);
}

void SettingManager::ShowSwitchesOfEnabledFeatures(const OVConfig& configuration) {
    SetActive(bSoundEffect, configuration.SoundEffect);
    SetActive(bSoundMusic, configuration.SoundMusic);
    SetActive(bVibration, configuration.Vibration);
}

void SettingManager::WriteVersion() {
    if (!tVersion) return;
    // With application version "1.4" and player sample "b" the label starts with "v1.4  sdk", goes
    // on with the library version and ends in " (b)". An empty sample leaves the brackets out.
    std::string version =
        std::string("v").append(engine::Application::version()).append("  sdk").append(OVConfig::VERSION);
    if (auto* abTesting = RootSlot(&OVManager::abTestingManager, "abTestingManager")) {
        const std::string sample = abTesting->GetPlayerSample();
        if (!sample.empty()) version.append(" (").append(sample).append(")");
    }
    tVersion->SetText(std::move(version));
}

void SettingManager::OnVersionTap() {
    // Real time, so that a paused or slowed game still opens the window.
    const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // Taps at 10.0 s and 10.2 s are 0.2 s apart and open the window; taps at 10.0 s and 10.6 s do
    // not, but the later one is kept as the start of a new pair.
    if (now - _versionLastClick < DOUBLE_TAP_SECONDS && debugWindow) {
        debugWindow->gameObject().SetActive(true);
    }
    _versionLastClick = now;
}

void SettingManager::InitLanguages() {
    auto* languages = RootSlot(&OVManager::i18nManager, "i18nManager");
    auto* tables = languages ? languages->i18NResourcesManager.get() : nullptr;
    // With one language or none there is nothing to choose, so the button stays hidden and gets no
    // listener.
    if (!tables || tables->i18ns.size() < 2) return;
    SetActive(bLang, true);
    ShowCurrentFlag();
    if (langSelectors.empty() || !langSelectors.front()) {
        engine::Debug::LogError("SettingManager: no language selector on the template for " +
                                    std::to_string(tables->i18ns.size()) + " languages",
                                this);
        return;
    }
    LangSelector& pattern = *langSelectors.front();
    for (const auto& [code, table] : tables->i18ns) {
        // The default language takes the template's selector itself and the others get copies
        // under langsContent. Three tables, the default among them, thus need two copies.
        LangSelector& selector = code == I18nManager::DEFAULT_LANGUAGE
                                     ? pattern
                                     : engine::Object::Instantiate(pattern, langsContent.get());
        // Selectors may outlive the screen, hence the checked reference. The flag is read again
        // from the language manager and not derived from the selector's code.
        selector.Init(code, [self = engine::Ref<SettingManager>(this)] {
            if (!self) return;
            self->ShowCurrentFlag();
            SetActive(self->langsContent, false);
        });
    }
    Listen(bLang, "bLang", [this] { SetActive(langsContent, true); });
}

void SettingManager::ShowCurrentFlag() {
    auto* languages = RootSlot(&OVManager::i18nManager, "i18nManager");
    if (languages && bLang && bLang->image()) bLang->image()->SetSprite(languages->GetCurrentSprite());
}

// Call this once only: listeners add up, so after a second call one press would toggle a switch
// twice and leave it as it was.
void SettingManager::AddButtonListeners() {
    const auto hide = [this] {
        if (content) content->SetActive(false);
    };
    Listen(bClose, "bClose", hide);
    Listen(bCloseBlackBG, "bCloseBlackBG", hide);
    Listen(bDataPrivacy, "bDataPrivacy", [this] {
        if (auto* ads = RootSlot(&OVManager::adsManager, "adsManager")) ads->DisplayGDPR();
    });
    Listen(bSoundEffect, "bSoundEffect", [this] {
        if (auto* store = data()) store->ToggleSoundEffect();
        RefreshTints();
    });
    Listen(bSoundMusic, "bSoundMusic", [this] {
        if (auto* store = data()) store->ToggleSoundMusic();
        // Must follow the toggle, since CheckStartStopMusic reads the new value from the store to
        // choose between resuming and pausing.
        if (auto* sound = RootSlot(&OVManager::soundManager, "soundManager")) sound->CheckStartStopMusic();
        RefreshTints();
    });
    Listen(bVibration, "bVibration", [this] {
        if (auto* store = data()) store->ToggleVibration();
        if (auto* haptics = RootSlot(&OVManager::vibrationManager, "vibrationManager")) {
            haptics->LightImpact(kSwitchImpactDelta, "");
        }
        RefreshTints();
    });
}

void SettingManager::Listen(const engine::Ref<engine::Button>& button, std::string_view field,
                            std::function<void()> action) {
    // A missing button is reported by its field name and the method returns, so the remaining
    // buttons still get their listeners.
    if (!button) {
        engine::Debug::LogError("SettingManager: no " + std::string(field) + " set on the template", this);
        return;
    }
    // The screen may go before its buttons (a test tearing the root down); a press then does nothing.
    button->onClick.AddListener([self = engine::Ref<SettingManager>(this), action = std::move(action)] {
        if (self) action();
    });
}

void SettingManager::RefreshTints() {
    const OVConfig* configuration = config();
    const OVDataManager* store = data();
    // Without a configuration or a store there is no state to show, so the buttons keep the
    // colours they have.
    if (!configuration || !store) return;
    Tint(bSoundEffect, configuration->SoundEffect, store->GetSoundEffect());
    Tint(bSoundMusic, configuration->SoundMusic, store->GetSoundMusic());
    Tint(bVibration, configuration->Vibration, store->GetVibration());
}
