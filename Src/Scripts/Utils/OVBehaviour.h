#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Script.h"

namespace engine {
class Button;
class Collider;
class ParticleSystem;
class TouchScreenKeyboard;
class Transform;
}  // namespace engine
class AdsManager;
class Cam;
class DataManager;
class Game;
class MenuGame;
class OVManager;
class Player;
class ResourcesManager;

// Base of every gameplay and menu component: the six shared references (filled by whichever
// component is created first in a scene), delayed calls and the screen scale of touch input.
class OVBehaviour : public engine::Script {
public:
    static inline engine::Ref<Game> GAME;
    static inline engine::Ref<DataManager> DATAMANAGER;
    static inline engine::Ref<ResourcesManager> RESOURCESMANAGER;
    static inline engine::Ref<OVManager> OVMANAGER;
    static inline engine::Ref<Player> PLAYER;
    static inline engine::Ref<Cam> CAM;

    static constexpr int kOpponentLayer = 9;  // the opponents' physics layer

    bool isQuitting = false;

    Game* game() const { return GAME.get(); }
    DataManager* dataManager() const { return DATAMANAGER.get(); }
    ResourcesManager* resourcesManager() const { return RESOURCESMANAGER.get(); }
    OVManager* ovManager() const { return OVMANAGER.get(); }
    Player* player() const { return PLAYER.get(); }
    Cam* cam() const { return CAM.get(); }
    // The game's in-level display, or none.
    MenuGame* display() const;
    // The current level's object: effects spawned under it go with the next level rebuild.
    engine::Transform* levelTransform() const;
    // The root's ad service, or none (quietly, for the per-frame rules).
    static AdsManager* AdsService();
    // The root's ad service, or none with an error line naming who asked.
    AdsManager* ads() const;
    // The per-frame rule of a button that needs a rewarded video: usable exactly while one is ready.
    static void UpdateVideoButton(const engine::Ref<engine::Button>& button);
    // The translation of a label's key in the current language; the key itself without a root.
    static std::string Localised(std::string_view key);

    // The creation hook: subclasses that override it call this one first.
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    virtual void OnDestroyNotQuitting() {}

    // Runs `lambda` once after `delay` seconds of game time (real time when asked), on a later
    // frame; it does not run when this component's object is deactivated or destroyed first.
    void InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme = false);

    // Screen height over 2688 pixels: touch distances are divided by it.
    static float ScreenScaleH();
    static float ScreenScaleW();

    // Plays a sound effect through the root's sound manager, when there is one.
    static void PlaySound(std::string_view name, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
    // The usual random pitch of gameplay sounds, 0.8 to 1.2.
    static float RandomPitch();
    // `name` followed by a random variant number from 1 to `variants` ("Soccerball3").
    static std::string Variant(std::string_view name, int variants);
    // Plays a random variant of `name` at the usual random pitch. The variant is drawn before the
    // pitch, so a seeded run plays the same clips whichever order a compiler gives to arguments.
    static void PlayVariant(std::string_view name, int variants, float volume = 1.0f);
    // The opponent nearest the player among those standing in a box (the opponents' layer only),
    // or none; of two as near, the first the query found.
    static engine::Transform* OpponentNearestPlayer(const engine::Vector3& centre,
                                                    const engine::Vector3& halfExtents);
    // Shows or hides an effect object that stays in place (a trail, an aura).
    static void ShowEffect(const engine::Ref<engine::ParticleSystem>& effect, bool shown);

    // Opens the on-screen keyboard; once it closes confirmed, `action` gets the typed text.
    void OpenKeyboard(std::function<void(const std::string&)> action, const std::string& text,
                      int keyboardType = 0, bool autocorrection = true, bool multiline = false,
                      bool secure = false, bool alert = false, const std::string& textPlaceholder = "",
                      int characterLimit = 0);

private:
    static bool SharedReferencesFound();

    std::shared_ptr<engine::TouchScreenKeyboard> _keyboard;
    std::function<void(const std::string&)> _keyboardAction;
};
