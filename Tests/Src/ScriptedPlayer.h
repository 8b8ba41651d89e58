#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Effects/SkinnedMeshRenderer.h"
#include "Engine/Content/Resources.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Screen.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "ScenePath.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Map/Map.h"
#include "Src/Scripts/Menus/AbilityButton.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Minigame.h"
#include "Src/Scripts/Player/Player.h"
#include "Touch/TouchSystem.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/UISystem.h"

// A player made of code: before each frame it looks at the match as a person would (where the
// player, the ball, the opponents, the obstacles and the shooting zone are, what the buttons and
// the timing gauge show) and answers only with touches: pans that steer, and presses of the
// buttons through the user interface. It never writes into the game's objects.
//
// Three ways to play: Skilled steers around what stands ahead and uses the lit Shoot and Jump
// buttons on opponents; LaneOnly only keeps to the ball's lane and presses the middle button when
// it shows (the simple player of the difficulty curve); PlayOnly presses Play and nothing else.
class ScriptedPlayer {
public:
    enum class Style { Skilled, LaneOnly, PlayOnly };

    // The seed gives the simple player its own reaction times and aim, as each person has.
    explicit ScriptedPlayer(Style style = Style::Skilled, std::uint32_t seed = 1)
        : style_(style), hand_(seed) {}

    // Call before each frame.
    void Act() {
        Game* game = OVBehaviour::GAME.get();
        if (!game) return;
        const auto now = static_cast<float>(engine::Time::unscaledTime());
        // A press can change the state at once (Play without an advert), so the state is read once.
        const auto state = game->state();
        figuresSeen_ = false;
        if (state != entered_) {
            nextPress_ = 0.0f;
            shown_.clear();
        }
        entered_ = state;
        if (ClosePopup()) return;
        switch (state) {
            case Game::States::Home:
                // After every second win Play opens the chest screen: leave it without opening any.
                // From level 2 on the bonus offer may stand in for Play: this player says no thanks.
                PressShown(now, {"ChestManager/ChestCanvas/bNext", "Canvas/MenuHome/bPlay",
                                 "Canvas/MenuHome/Bonus/bNoThanks"});
                break;
            case Game::States::Win:
                PressShown(
                    now, {"Canvas/MenuWin/bNext", "Canvas/MenuWin/bFreeReward", "Canvas/MenuWin/bNoThanks"});
                break;
            case Game::States::Playing:
                Play(*game, now);
                break;
            default:
                break;
        }
    }

private:
    static constexpr float kLookAhead = 45.0f;  // metres of pitch ahead worth steering around
    static constexpr float kLaneLimit = 3.5f;   // the player's steering range, with some margin
    static constexpr float kPanPixels = 1000.0f;
    static constexpr float kNudge = 0.2f;             // how far off the ball's centre a touch may steer it
    static constexpr float kMetresPerPixel = 0.003f;  // what the player makes of a pan
    static constexpr float kShootRange = 24.0f;       // how far ahead an opponent is worth a shot

    struct Figure {
        engine::Vector3 at;
        bool opponent;  // or an obstacle
        bool big;
    };
    struct Threat {
        engine::Vector3 at;
        float reach;  // how close the lane may pass it
    };

    // The rate popup covers the screen from level 5 on: close it, as a player who does not want to
    // rate would.
    static bool ClosePopup() {
        auto& ui = engine::World::current().System<engine::UISystem>();
        for (auto* root : engine::World::current().activeScene().GetRootGameObjects()) {
            if (root->name() == "RatePopup" && root->activeInHierarchy()) {
                if (auto* close = root->transform().Find("StarsWindow/bClose");
                    close && close->gameObject().activeInHierarchy())
                    ui.ClickButton("RatePopup/StarsWindow/bClose");
                return true;
            }
        }
        return false;
    }

    // A screen's button, pressed once; again only if the screen is still up long after (the press
    // may wait for an advert).
    void PressEvery(float now, const char* button) {
        if (now < nextPress_) return;
        nextPress_ = now + 10.0f;
        engine::World::current().System<engine::UISystem>().ClickButton(button);
    }

    // The first of `buttons` that is shown, pressed as PressEvery does, and at once when it has just
    // appeared: the win screen offers Next, or the free ability, or (after a moment) the way out of
    // a video offer; Play may open the chest screen, whose way out brings Play back.
    void PressShown(float now, std::initializer_list<const char*> buttons) {
        for (const char* path : buttons) {
            const auto* found = FindInScene(engine::World::current(), path);
            if (!found || !found->activeInHierarchy()) continue;
            if (path != shown_) nextPress_ = 0.0f;
            shown_ = path;
            return PressEvery(now, path);
        }
    }

    void Play(Game& game, float now) {
        if (ContinuePan()) return;
        MenuGame* display = game.menuGame.get();
        Player* player = OVBehaviour::PLAYER.get();
        if (!display || !player) return;
        if (Minigame* gauge = display->SuperShotUI.get(); gauge && gauge->gameObject().activeInHierarchy()) {
            Time(*gauge);
            return;
        }
        pressedGauge_ = false;
        if (style_ == Style::PlayOnly) return;
        if (!player->CanMove) return;  // a final shot, a stumble or a lost ball: nothing to steer
        if (!MiddleButtonShown(*display)) {
            middleSeenAt_ = -1.0f;
        } else if (middleSeenAt_ < 0.0f) {
            middleSeenAt_ = now + (style_ == Style::LaneOnly ? Between(0.1f, 0.8f) : 0.0f);
        }
        if (middleSeenAt_ >= 0.0f && now >= middleSeenAt_ && now >= nextPress_) {
            nextPress_ = now + 0.5f;
            passedAt_ = now;
            engine::World::current().System<engine::UISystem>().ClickButton(
                "Canvas/MenuGame/bButtonSuperShot");
            return;
        }
        if (style_ == Style::LaneOnly) {
            FollowBall(*player, now);
            return;
        }
        // A pass is on its way for a second: the ball is not the player's to shoot.
        if (now > passedAt_ + 1.0f && UseAbilities(game, *display, *player)) return;
        Steer(game, *player, now);
    }

    // An opponent in its own kit is on its feet; a knocked-down one turns grey, a frozen one icy and
    // a charmed one pink. The kits are looked up once per look at the map.
    class Kits {
    public:
        bool Standing(const engine::GameObject& opponent) {
            const auto* body = opponent.GetComponent<engine::SkinnedMeshRenderer>();
            if (!body) return true;
            if (!loaded_) {
                loaded_ = true;
                for (size_t i = 0; i < changed_.size(); ++i)
                    changed_[i] = engine::Resources::Load<engine::Material>(kChanged[i]);
            }
            return std::ranges::find(changed_, body->sharedMaterial()) == changed_.end();
        }

    private:
        static constexpr std::array kChanged = {"Materials/OpponentOut", "Materials/OpponentIce",
                                                "Materials/OpponentLove"};
        std::array<const engine::Material*, kChanged.size()> changed_{};
        bool loaded_ = false;
    };

    // The opponents on their feet and the obstacles on the map, in the map's order: looked for once
    // a frame, when first asked.
    const std::vector<Figure>& Figures(const Game& game) {
        if (std::exchange(figuresSeen_, true)) return figures_;
        figures_.clear();
        Kits kits;
        game.map->gameObject().VisitSubtree(false, [&](const engine::GameObject& object) {
            if (object.CompareTag("Untagged")) return true;  // most objects: one comparison settles them
            const bool opponent = object.CompareTag("Opponent");
            if ((opponent && kits.Standing(object)) || object.CompareTag("Obstacle")) {
                const bool big = object.name().find("Big") != std::string::npos;
                figures_.push_back({object.transform().position(), opponent, big});
            }
            return true;
        });
        return figures_;
    }

    // An ability's button as it shows: usable and with its refill overlay drained.
    static bool Lit(const MenuGame& display, AbilityState state) {
        const auto index = static_cast<size_t>(state);
        if (index >= display.abilityButtons.size() || !display.abilityButtons[index]) return false;
        const AbilityButton& button = *display.abilityButtons[index];
        const auto* clickable = button.BAbility();
        return clickable && clickable->clickable() && button.gameObject().activeInHierarchy() &&
               (!button._iFillAmount || button._iFillAmount->fillAmount() <= 0.0f);
    }

    static void Press(const MenuGame& display, AbilityState state) {
        const auto& button = *display.abilityButtons[static_cast<size_t>(state)];
        const std::string path = std::string("Canvas/MenuGame/") +
                                 button.transform().parent()->gameObject().name() + "/" +
                                 button.gameObject().name();
        engine::World::current().System<engine::UISystem>().ClickButton(path);
    }

    // Shoots the ball at the nearest opponent ahead while the ball is at the player's feet, and
    // jumps over one about to run into the player.
    bool UseAbilities(const Game& game, const MenuGame& display, const Player& player) {
        const engine::Vector3 at = player.transform().position();
        float nearest = 1e9f;
        engine::Vector3 nearestAt;
        for (const Figure& figure : Figures(game)) {
            if (!figure.opponent) continue;
            const float distance = (figure.at - at).magnitude();
            if (figure.at.z > at.z - 0.5f && distance < nearest) nearest = distance, nearestAt = figure.at;
        }

        if (nearest > kShootRange) return false;
        // The shot's wind-up brings the ball back to the player's feet wherever it is.
        if (nearest > 2.0f && Lit(display, AbilityState::Shoot)) {
            Press(display, AbilityState::Shoot);
            return true;
        }
        if (nearest < 3.5f && std::abs(nearestAt.x - at.x) < 1.5f && Lit(display, AbilityState::Jump)) {
            Press(display, AbilityState::Jump);
            return true;
        }
        return false;
    }

    // The simple player's steering: toward the ball's lane.
    void FollowBall(const Player& player, float now) {
        if (now < nextSteer_ || !player.ball) return;
        const float lane =
            std::clamp(player.ball->transform().position().x + Between(-0.6f, 0.6f), -kLaneLimit, kLaneLimit);
        nextSteer_ = now + Between(0.15f, 0.5f);
        if (std::abs(lane - player.targetX()) < 0.3f) return;
        StartPan((lane - player.targetX()) / MetresPerPixel());
    }

    static bool MiddleButtonShown(const MenuGame& display) {
        const auto* middle = display.transform().Find("bButtonSuperShot");
        return middle && middle->gameObject().activeInHierarchy();
    }

    // Presses the gauge's button when the cursor is near the middle of the zone; the press takes a
    // tenth of a second, in which the cursor moves on by a thirtieth of the bar.
    void Time(const Minigame& gauge) {
        if (pressedGauge_ || !gauge.bUnlock || !gauge.bUnlock->gameObject().activeInHierarchy()) return;
        if (!gauge.BarUnlockFillamount || !gauge.BarZoneCorrect) return;
        const float cursor = gauge.BarUnlockFillamount->fillAmount();
        const float zone = gauge.BarZoneCorrect->fillAmount();
        if (std::abs(cursor - zone) < 0.04f && cursor > 0.0f) {
            pressedGauge_ = true;
            engine::World::current().System<engine::UISystem>().ClickButton(
                "Canvas/MenuGame/SuperShotUI/bUnlock");
        }
    }

    // Picks the lane that stays clear of what stands ahead, and pans toward it.
    void Steer(const Game& game, const Player& player, float now) {
        if (now < nextSteer_ || !game.map) return;
        const engine::Vector3 at = player.transform().position();
        std::vector<Threat> threats;
        for (const Figure& figure : Figures(game)) {
            if (figure.at.z > at.z - 1.0f && figure.at.z < at.z + kLookAhead)
                threats.push_back({figure.at, figure.big ? 3.0f : 2.2f});
        }
        const engine::Vector3 ball = player.ball ? player.ball->transform().position() : at;
        const float lane = Aim(BestLane(threats, at, ball, player.targetX()), at, ball);
        if (std::abs(lane - player.targetX()) < 0.2f) return;
        nextSteer_ = now + 0.15f;
        StartPan((lane - player.targetX()) / MetresPerPixel());
    }

    // Where to run for the lane: a ball touched off-centre flies off sideways, so a close ball near
    // the lane is met on the side away from it, and square on once it is there. A ball far from
    // the lane is left to drift back into it behind the player.
    static float Aim(float lane, const engine::Vector3& at, const engine::Vector3& ball) {
        if (ball.z - at.z < -0.5f || ball.z - at.z > 2.5f || std::abs(lane - ball.x) > 1.0f) return lane;
        const float nudge = std::clamp(lane - ball.x, -kNudge, kNudge);
        return std::clamp(ball.x - nudge, -kLaneLimit, kLaneLimit);
    }

    // The lane that passes every threat ahead with room to spare, without dragging the ball (which
    // drifts into the player's lane) across one that is close in front of it.
    static float BestLane(const std::vector<Threat>& threats, const engine::Vector3& at,
                          const engine::Vector3& ball, float current) {
        float best = current, bestCost = 1e9f;
        for (float lane = -kLaneLimit; lane <= kLaneLimit + 0.01f; lane += 0.125f) {
            float cost = 0.2f * std::abs(lane - current);
            for (const auto& threat : threats) {
                // Nearer threats matter more; a lane that passes within reach is blocked.
                const float weight = 1.0f + kLookAhead / std::max(1.0f, threat.at.z - at.z);
                const float gap = std::abs(lane - threat.at.x);
                if (gap < threat.reach + 0.5f) cost += 100.0f * weight * (threat.reach + 0.5f - gap);
                const float aheadOfBall = threat.at.z - ball.z;
                const bool crossed = std::min(lane, ball.x) < threat.at.x + threat.reach &&
                                     std::max(lane, ball.x) > threat.at.x - threat.reach;
                if (aheadOfBall > -0.5f && aheadOfBall < 15.0f && crossed) cost += 300.0f * weight;
            }
            if (cost < bestCost) bestCost = cost, best = lane;
        }
        return best;
    }

    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(hand_); }

    static float MetresPerPixel() {
        const float scale = static_cast<float>(engine::Screen::height()) / 2688.0f;
        return kMetresPerPixel / (scale * scale);
    }

    // A pan: down, a small move that begins the drag, the move itself, up; one step a frame.
    void StartPan(float pixels) {
        pan_ = std::clamp(pixels, -kPanPixels, kPanPixels);
        panStep_ = 1;
    }
    bool ContinuePan() {
        if (panStep_ == 0) return false;
        auto& touch = engine::World::current().System<engine::TouchSystem>();
        const float startX = pan_ > 0 ? 100.0f : 1140.0f;
        const float nudge = pan_ > 0 ? 2.0f : -2.0f;
        switch (panStep_++) {
            case 1:
                touch.Down(0, {startX, 1800.0f});
                break;
            case 2:
                touch.Move(0, {startX + nudge, 1800.0f});
                break;
            case 3:
                touch.Move(0, {startX + nudge + pan_, 1800.0f});
                break;
            default:
                touch.Up(0, {startX + nudge + pan_, 1800.0f});
                panStep_ = 0;
                break;
        }
        return true;
    }

    Style style_;
    Game::States entered_ = Game::States::None;
    float nextPress_ = 0.0f;
    std::string shown_;  // the button PressShown last found shown
    float passedAt_ = -10.0f;
    float middleSeenAt_ = -1.0f;  // when the middle button will be pressed, once seen
    std::mt19937 hand_;
    bool pressedGauge_ = false;
    float nextSteer_ = 0.0f;
    std::vector<Figure> figures_;
    bool figuresSeen_ = false;  // in this frame
    float pan_ = 0.0f;
    int panStep_ = 0;
};
