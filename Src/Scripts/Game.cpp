/*
 * Runs the match as a state machine. The static entry points and the delayed Lose all end in
 * state(value), which stores the new state, tells the listeners and then runs the steps for that
 * state. Those steps hide all the menus before showing the one that belongs to the state, and pass
 * the change on to the player, the camera, the store and the service root as needed. Home also
 * rebuilds the level through Reset. Missing scene objects are mostly logged and skipped, so a
 * transition carries on with whatever is there.
 */
#include "Src/Scripts/Game.h"

#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Packages/RatePopup/Scripts/OVRatePopup.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Sound/SoundManager.h"
#include "Src/Packages/UIBonus/Scripts/Reward/BMReward.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/Map/Map.h"
#include "Src/Scripts/Map/MapMain.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Menus/MenuHome.h"
#include "Src/Scripts/Menus/MenuLose.h"
#include "Src/Scripts/Menus/MenuSkinBalls.h"
#include "Src/Scripts/Menus/MenuSkinPlayer.h"
#include "Src/Scripts/Menus/MenuWin.h"
#include "Src/Scripts/Net.h"
#include "Src/Scripts/PanController.h"
#include "Src/Scripts/Player/Player.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "Src/Scripts/Utils/ResourcesManager.h"
#include "UI/TextLabel.h"

ENGINE_COMPONENT(Game, 0)

namespace {
// Scene content the game controller relies on; a missing piece is reported where it is needed.
template <class T>
T* Need(const engine::Ref<T>& reference, std::string_view what) {
    // Reports but does not stop: the caller gets null back and leaves out that one step.
    if (!reference) engine::Debug::LogError("Game: the scene gives no " + std::string(what));
    return reference.get();
}

// The state's value is the index into the names, so the name list must keep the enum's order
// without gaps: Lose = 3 reads the fourth name.
std::string_view NameOf(Game::States state) {
    return engine::EnumNames<Game::States>::names[static_cast<size_t>(state)];
}

// Without a service root the effect is dropped silently; a root that lacks a sound manager is
// logged.
void PlayEffect(std::string_view name) {
    auto* root = OVManager::instance.get();
    if (auto* sound = root ? Need(root->soundManager, "sound manager on the service root") : nullptr) {
        sound->PlayEffect(std::string(name), 1.0f, 1.0f);
    }
}
}  // namespace

void Game::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("mapMain", mapMain);
    r.Field("_state", _state);
    r.Field("levelCounters", levelCounters);
    r.Field("menuHome", menuHome);
    r.Field("menuGame", menuGame);
    r.Field("menuLose", menuLose);
    r.Field("menuWin", menuWin);
    r.Field("menuSkinBalls", menuSkinBalls);
    r.Field("menuSkinPlayer", menuSkinPlayer);
    r.Field("net", net);
    r.Field("ratePopup", ratePopup);
    r.Field("abindex", abindex);
}

engine::Vector3 Game::AimPosition() const {
    auto* stadium = Need(mapMain, "stadium (mapMain)");
    return stadium ? stadium->AimPosition() : engine::Vector3::zero();
}

void Game::Start() {
    // The state starts as None by default, so this counts as a change and builds the first level.
    Home();
    if (auto* popup = Need(ratePopup, "rate popup")) {
        // The trailing `this` marks the listener's owner; OnDestroyNotQuitting passes the same
        // pointer to remove it, since the lambda must not run after this controller is gone.
        popup->onComplete.AddListener(
            [this](bool rated) {
                if (rated && menuSkinBalls) menuSkinBalls->GetRandomSkin();
            },
            this);
    }
}

void Game::OnDestroyNotQuitting() {
    // The popup is a scene object of its own and may outlive this controller.
    if (ratePopup) ratePopup->onComplete.RemoveListeners(this);
}

void Game::SetStateOfGame(States value) {
    if (auto* controller = GAME.get()) {
        controller->state(value);
    } else {
        engine::Debug::LogError("Game: no game controller in the scene to enter " +
                                std::string(NameOf(value)));
    }
}

void Game::Home() {
    SetStateOfGame(States::Home);
}
void Game::Play() {
    SetStateOfGame(States::Playing);
}
void Game::Win() {
    SetStateOfGame(States::Win);
}
void Game::SkinBalls() {
    SetStateOfGame(States::SkinBalls);
}
void Game::SkinPlayer() {
    SetStateOfGame(States::SkinPlayer);
}

// Outside Playing the call is ignored. Two calls during the delay schedule two callbacks; if the
// first has put the game in Lose, the second ends at the equal-value test in state().
void Game::Lose(float time) {
    if (_state != States::Playing) return;
    InvokeCallback(time, [] { SetStateOfGame(States::Lose); });
}

void Game::SlowMotion(float timescale) {
    engine::Time::SetTimeScale(timescale);
    // Scaling the step with time keeps the physics rate per real second: at 0.5 the step is 0.01 s
    // of game time, still 50 steps a second.
    engine::Time::SetFixedDeltaTime(0.02f * engine::Time::timeScale());
}

void Game::state(States value) {
    // Entering the current state again does nothing, so Home from Home neither rebuilds the level
    // nor raises the event.
    if (value == _state) return;
    // Stored before the event and the switch, so listeners and the steps below already read the
    // new state. Listeners run before any screen has changed.
    _state = value;
    engine::Trace::Line("state", NameOf(value));
    onStateChange.Invoke(value);
    switch (value) {
        case States::Home:
            OnHome();
            break;
        case States::Playing:
            OnPlaying();
            break;
        case States::Lose:
            OnLose();
            break;
        case States::Win:
            OnWin();
            break;
        case States::SkinBalls:
            HideAllMenus();
            if (auto* showroom = Need(menuSkinBalls, "ball showroom")) showroom->Display();
            break;
        case States::SkinPlayer:
            HideAllMenus();
            if (auto* showroom = Need(menuSkinPlayer, "player showroom")) showroom->Display();
            break;
        case States::None:
            break;
    }
}

// The order matters in two places: the home screen is shown after HideAllMenus, which hides it as
// well, and the stadium's parts are restored once Reset has dealt with the level.
void Game::OnHome() {
    if (auto* director = Need(CAM, "camera director")) director->CamInit();
    if (auto* thePlayer = Need(PLAYER, "player")) thePlayer->InitGame();
    if (auto* inLevel = Need(menuGame, "in-level screen")) inLevel->InitMenuGame();
    HideAllMenus();
    auto* home = Need(menuHome, "home screen");
    if (home) home->Display();
    Reset();
    if (home && home->bonusMenuReward) home->bonusMenuReward->Display();
    if (auto* stadium = Need(mapMain, "stadium (mapMain)")) stadium->InitMapMain();
}

void Game::OnPlaying() {
    auto* store = Need(DATAMANAGER, "game store");
    // The start is reported only when both the service root and the store exist, because the level
    // number comes from the store.
    if (auto* root = OVMANAGER.get(); root && store) root->OnGameStarted(store->GetLevel());
    HideAllMenus();
    if (auto* thePlayer = Need(PLAYER, "player")) thePlayer->StartGame();
    if (auto* inLevel = Need(menuGame, "in-level screen")) inLevel->Display();
}

void Game::OnLose() {
    PlayEffect("Lose");
    if (auto* root = OVMANAGER.get()) root->OnGameFinished(false, 0.0f);
    HideAllMenus();
    if (auto* lose = Need(menuLose, "lose screen")) lose->Display();
}

void Game::OnWin() {
    PlayEffect("Win");
    if (auto* resources = Need(RESOURCESMANAGER, "game resources manager")) resources->mapLast = nullptr;
    // The win is reported before NextLevel is called, so the service root hears of it while the
    // store is still on the level just played.
    if (auto* root = OVMANAGER.get()) root->OnGameFinished(true, 0.0f);
    if (auto* store = Need(DATAMANAGER, "game store")) store->NextLevel();
    HideAllMenus();
    if (auto* win = Need(menuWin, "win screen")) win->Display();
}

// Absent screens are skipped without an error; the transition reports the one it wants to show.
void Game::HideAllMenus() {
    for (AMenu* screen :
         std::initializer_list<AMenu*>{menuHome.get(), menuGame.get(), menuLose.get(), menuWin.get(),
                                       menuSkinBalls.get(), menuSkinPlayer.get()}) {
        if (screen) screen->Hide();
    }
}

void Game::Reset() {
    // The old level goes first, because `map` is about to be pointed at the new one.
    if (map) engine::Object::Destroy(&map->gameObject());
    auto* resources = Need(RESOURCESMANAGER, "game resources manager");
    auto* stadium = Need(mapMain, "stadium (mapMain)");
    auto* store = Need(DATAMANAGER, "game store");
    Map* level = resources ? resources->GetMap() : nullptr;
    if (level && stadium) {
        // The level is built as a child of the stadium. `map` must be set before UpdateColor
        // below, which reads the colour theme from it.
        map = &engine::Object::Instantiate(*level, &stadium->transform());
        engine::Trace::Line(
            "level", "build " + level->name() + " level " + std::to_string(store ? store->GetLevel() : 0));
    }
    if (auto* input = GetComponent<PanController>()) input->Reset();
    if (stadium) stadium->UpdateColor();
    // Without a store the labels and the popup test fall back on the default level.
    const int levelNumber = store ? store->GetLevel() : DataManager::DEFAULT_LEVEL;
    for (auto& label : levelCounters) {
        if (label) label->SetText("Level " + std::to_string(levelNumber));
    }
    // Level 4 does not ask for a rating; from level 5 on, each rebuild on Home shows the popup.
    if (levelNumber > 4) {
        if (auto* popup = Need(ratePopup, "rate popup")) popup->Show();
    }
}
