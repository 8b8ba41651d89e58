/*
 * Gives components their shared scene references, services and small helpers. Awake searches the
 * active scene's roots until the five scene references are set, and later calls return early once
 * they are. The accessors and helpers test the managers they need, so a missing one leads to null,
 * a fallback or no action. On destruction, OnDestroyNotQuitting runs only while the application is
 * not closing.
 */
#include "Src/Scripts/Utils/OVBehaviour.h"

#include "Effects/ParticleSystem.h"
#include "Engine/Math/Random.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Screen.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/I18n/I18nManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Sound/SoundManager.h"
#include "Physics/Collider.h"
#include "Physics/PhysicsWorld.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Map/Map.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Player/Player.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "Src/Scripts/Utils/ResourcesManager.h"
#include "UI/Button.h"
#include "UI/TouchScreenKeyboard.h"

namespace {
template <class T>
void FillWhenMissing(engine::Ref<T>& reference, const engine::GameObject& root) {
    // A reference already set is kept, so the first root that holds a match wins.
    if (!reference) reference = root.GetComponentInChildren<T>(true);
}
}  // namespace

bool OVBehaviour::SharedReferencesFound() {
    return GAME && DATAMANAGER && RESOURCESMANAGER && PLAYER && CAM;
}

void OVBehaviour::Awake() {
    // Refreshed on each Awake, ahead of the early return. It is not part of the test below, so a
    // missing OVManager does not cause a search.
    OVMANAGER = OVManager::instance;
    if (SharedReferencesFound()) return;
    for (auto* root : engine::World::current().activeScene().GetRootGameObjects()) {
        FillWhenMissing(GAME, *root);
        FillWhenMissing(DATAMANAGER, *root);
        FillWhenMissing(RESOURCESMANAGER, *root);
        FillWhenMissing(PLAYER, *root);
        FillWhenMissing(CAM, *root);
        // Later roots are not searched once the set is complete.
        if (SharedReferencesFound()) return;
    }
}

MenuGame* OVBehaviour::display() const {
    return GAME ? GAME->menuGame.get() : nullptr;
}

engine::Transform* OVBehaviour::levelTransform() const {
    return GAME && GAME->map ? &GAME->map->transform() : nullptr;
}

AdsManager* OVBehaviour::AdsService() {
    return OVMANAGER ? OVMANAGER->adsManager.get() : nullptr;
}

AdsManager* OVBehaviour::ads() const {
    auto* service = AdsService();
    if (!service)
        engine::Debug::LogError("The service root has no adsManager; " + name() + " cannot ask for adverts");
    return service;
}

void OVBehaviour::UpdateVideoButton(const engine::Ref<engine::Button>& button) {
    if (!button) return;
    auto* service = AdsService();
    // No service counts as no video ready, so the button is disabled rather than left as it was.
    button->SetInteractable(service && service->IsRewardBasedVideo());
}

std::string OVBehaviour::Localised(std::string_view key) {
    auto* texts = OVMANAGER ? OVMANAGER->i18nManager.get() : nullptr;
    return texts ? texts->GetString(key) : std::string(key);
}

void OVBehaviour::OnApplicationQuit() {
    // The flag belongs to this one component. A subclass that overrides this hook without calling
    // it would have OnDestroyNotQuitting run at shutdown as well.
    isQuitting = true;
}

void OVBehaviour::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

void OVBehaviour::InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
    Invoke(delay, std::move(lambda), unscaleTIme);
}

float OVBehaviour::ScreenScaleH() {
    // A screen 1344 pixels high gives 0.5.
    return static_cast<float>(engine::Screen::height()) / 2688.0f;
}
float OVBehaviour::ScreenScaleW() {
    // The same ratio for the width, over 1248 pixels: 624 gives 0.5.
    return static_cast<float>(engine::Screen::width()) / 1248.0f;
}

void OVBehaviour::PlaySound(std::string_view name, float volume, float pitch, bool loop) {
    // Reads the instance directly instead of OVMANAGER, so a sound does not depend on an Awake
    // having filled that reference.
    auto* root = OVManager::instance.get();
    if (auto* sound = root ? root->soundManager.get() : nullptr) sound->PlayEffect(name, volume, pitch, loop);
}

float OVBehaviour::RandomPitch() {
    return engine::Random::Range(0.8f, 1.2f);
}

std::string OVBehaviour::Variant(std::string_view name, int variants) {
    // Numbers start at 1: "Wolf" with three variants gives Wolf1, Wolf2 or Wolf3.
    return std::string(name) + std::to_string(engine::Random::RangeInclusive(1, variants));
}

void OVBehaviour::PlayVariant(std::string_view name, int variants, float volume) {
    const std::string clip = Variant(name, variants);
    PlaySound(clip, volume, RandomPitch());
}

engine::Transform* OVBehaviour::OpponentNearestPlayer(const engine::Vector3& centre,
                                                      const engine::Vector3& halfExtents) {
    // Turns the layer number into a bit: layer 9 gives the mask 512.
    constexpr int kOpponentMask = 1 << kOpponentLayer;
    const auto found = engine::PhysicsWorld::current().OverlapBox(
        centre, halfExtents, engine::Quaternion::identity(), kOpponentMask);
    // Distances are measured from the player, not from the middle of the box; the centre stands in
    // only when there is no player.
    const engine::Vector3 playerAt = PLAYER ? PLAYER->transform().position() : centre;
    engine::Transform* nearest = nullptr;
    // Also an upper limit: a candidate 10000 units away or farther is not chosen.
    float best = 10000.0f;
    for (auto* candidate : found) {
        const float distance = (candidate->transform().position() - playerAt).magnitude();
        if (distance < best) {
            best = distance;
            nearest = &candidate->transform();
        }
    }
    return nearest;
}

void OVBehaviour::ShowEffect(const engine::Ref<engine::ParticleSystem>& effect, bool shown) {
    if (effect) effect->gameObject().SetActive(shown);
}

void OVBehaviour::OpenKeyboard(std::function<void(const std::string&)> action, const std::string& text,
                               int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                               const std::string& textPlaceholder, int characterLimit) {
    using engine::TouchScreenKeyboard;
    _keyboardAction = std::move(action);
    _keyboard = TouchScreenKeyboard::Open(
        text, {keyboardType, autocorrection, multiline, secure, alert, textPlaceholder, characterLimit});
    if (!_keyboard) return;
    // The lambda answers false while the keyboard is open and true once it has closed.
    StartPolling([this] {
        if (_keyboard->active()) return false;
        // Closing with another status, such as a cancel, drops the text without calling the
        // action.
        if (_keyboard->status() == TouchScreenKeyboard::Status::Done && _keyboardAction)
            _keyboardAction(_keyboard->text());
        return true;
    });
}
