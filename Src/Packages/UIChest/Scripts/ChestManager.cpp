/*
 * Runs the chest screen from the count of wins to the return home. ShowChest either moves straight
 * on through Next or builds the row of chests and buttons; a button click goes through
 * RequestOpening, with a video once the free openings are used up, to ShowReward. What a chest
 * contains is left to the listeners of OnShowReward and OnShowLastReward, which receive the opened
 * chest. _currentOpenCount drives the video icons and the next button, and ClearChest resets it
 * with the rest of the screen.
 */
#include "Src/Packages/UIChest/Scripts/ChestManager.h"

#include <string>

#include "Cameras/Camera.h"
#include "Cameras/VirtualCamera.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Src/Packages/UIChest/Scripts/Chest.h"
#include "Src/Packages/UIChest/Scripts/UI_ChestButton.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/Menus/MenuHome.h"
#include "Tween/Tweens.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"
#include "UI/TextLabel.h"

ENGINE_COMPONENT(ChestManager, 0)

namespace {
// Used for both the chest camera and the chests' positions; the two have to agree or the row
// leaves the view.
constexpr float kCameraRise = 10.0f;
constexpr float kButtonMargin = 40.0f;
}  // namespace

void ChestManager::Reflect(engine::Reflector& r) {
    ISingleton<ChestManager>::Reflect(r);
    r.Field("_useHiddenItem", _useHiddenItem);
    r.Field("_levelInterval", _levelInterval);
    r.Field("_chestCount", _chestCount);
    r.Field("_freeCount", _freeCount);
    r.Field("_height", _height);
    r.Field("_distance", _distance);
    r.Field("_space", _space);
    r.Field("_chestPrefab", _chestPrefab);
    r.Field("_buttonPrefab", _buttonPrefab);
    r.Field("_buttonsContainer", _buttonsContainer);
    r.Field("_nextButton", _nextButton);
    r.Field("_nextText", _nextText);
    r.Field("_itemImage", _itemImage);
    r.Field("_chestCamera", _chestCamera);
}

void ChestManager::Awake() {
    ISingleton<ChestManager>::Awake();
    if (Instance() != this) return;  // a duplicate only removes itself
    // Also sets _useHiddenItem to false, so whoever wants the hidden item has to call
    // EnableItem(true) after this.
    EnableItem(false);
    if (auto* controller = game()) {
        controller->onStateChange.AddListener([this](Game::States state) { OnStateChange(state); }, this);
    }
    if (_nextButton) _nextButton->onClick.AddListener([this] { Next(); });
    if (auto* camera = cam() ? cam()->ovCamera.get() : nullptr) {
        // The pose is taken once, at start, so the chest screen is framed alike wherever the game
        // camera has moved since.
        _initCamRotation = camera->transform().rotation();
        _initCamPosition = camera->transform().position();
    }
    // The canvas has to be the first child. It is looked up before any chest is made, as chests
    // become children of the same transform.
    if (transform().childCount() > 0) _canvas = &transform().GetChild(0)->gameObject();
    CanShowReward = true;
}

void ChestManager::OnDestroyNotQuitting() {
    if (auto* controller = game()) controller->onStateChange.RemoveListeners(this);
}

void ChestManager::OnStateChange(Game::States state) {
    if (state == Game::States::Home) ClearChest();
    if (state == Game::States::Win) ++_currentLevel;
}

bool ChestManager::IsChestDue() const {
    // Wins need not be consecutive, since a loss leaves the count alone: with an interval of 3,
    // the third win makes the chest due. The count goes on rising until ShowChest resets it.
    return _currentLevel >= _levelInterval && CanShowReward;
}

void ChestManager::ShowChest() {
    if (!IsChestDue()) return Next();
    _currentLevel = 0;
    SetupChest();
    // Invoked last, so listeners find the chests and buttons in place.
    OnShowChest.Invoke();
}

void ChestManager::SetupChest() {
    if (_canvas) _canvas->SetActive(true);
    if (auto* controller = game(); controller && controller->menuHome) controller->menuHome->Hide();
    if (_chestCamera) {
        _chestCamera->transform().SetPositionAndRotation(
            _initCamPosition + engine::Vector3::up() * kCameraRise, _initCamRotation);
        _chestCamera->gameObject().SetActive(true);
    }
    engine::Trace::Line("chest", "show " + std::to_string(_chestCount));
    for (int i = 0; i < _chestCount; ++i) AddChest(i);
    // Needs the buttons to exist: it sets their first video icons and gives the next button its
    // starting look.
    CheckShowVideo();
}

// The chests stand in a row across the raised camera's view, facing it.
void ChestManager::AddChest(int index) {
    Chest* chest = _chestPrefab ? Instantiate(*_chestPrefab, &transform()).GetComponent<Chest>() : nullptr;
    if (!chest) {
        engine::Debug::LogError("ChestManager: the chest template has no Chest on its root", this);
        return;
    }
    const engine::Vector3 from = _initCamPosition + engine::Vector3::up() * kCameraRise;
    engine::Vector3 flat = _initCamRotation * engine::Vector3::forward();
    // Without the height part, a tilted camera does not push the row up or down. The vector is not
    // normalised: at a pitch of 60 degrees its length is 0.5, so a _distance of 10 puts the chests
    // 5 ahead.
    flat.y = 0.0f;
    const engine::Vector3 right = _initCamRotation * engine::Vector3::right();
    const float offset = RowOffset(index) * _space;
    const engine::Vector3 position =
        from + flat * _distance + right * offset + engine::Vector3::up() * _height;
    // The negated direction turns the chest back towards the camera.
    chest->transform().SetPositionAndRotation(position, engine::Quaternion::LookRotation(-flat));
    chest->gameObject().SetName("Chest" + std::to_string(index));
    _chests.emplace_back(&chest->gameObject());
    AddButton(*chest, index);
}

// The buttons stand in a row too, one template's width and a margin apart.
void ChestManager::AddButton(Chest& chest, int index) {
    auto* button = _buttonPrefab && _buttonsContainer
                       ? Instantiate(*_buttonPrefab, _buttonsContainer.get()).GetComponent<UI_ChestButton>()
                       : nullptr;
    if (!button) {
        engine::Debug::LogError("ChestManager: no button template with a UI_ChestButton, or no container",
                                this);
        return;
    }
    button->gameObject().SetName("Chest" + std::to_string(index));
    if (auto* rect = button->GetComponent<engine::RectTransform>()) {
        const float width = rect->sizeDelta().x + kButtonMargin;
        // Only x is computed; the height stays as the template has it.
        rect->SetAnchoredPosition({RowOffset(index) * width, rect->anchoredPosition().y});
    }
    // Holds references, not pointers, since the handler and a video's callback may run after the
    // chest or button was destroyed.
    button->OnClick = [this, chestRef = engine::Ref<Chest>(chest),
                       buttonRef = engine::Ref<UI_ChestButton>(*button)] {
        RequestOpening(chestRef, buttonRef);
    };
    _buttons.emplace_back(button);
}

float ChestManager::RowOffset(int index) const {
    // Centres the row on 0: three chests get -1, 0 and 1, four get -1.5, -0.5, 0.5 and 1.5. Chests
    // and buttons share it, so both rows keep the same order.
    return static_cast<float>(_chestCount - 1) * -0.5f + static_cast<float>(index);
}

void ChestManager::RequestOpening(const engine::Ref<Chest>& chest,
                                  const engine::Ref<UI_ChestButton>& button) {
    // With _freeCount 1, the first chest opens at once and each later one asks for a video. An
    // unfinished video changes nothing, so the same button can be tried again.
    if (_currentOpenCount < _freeCount) {
        if (chest && button) ShowReward(*chest, *button);
        return;
    }
    if (auto* service = ads()) {
        service->ShowRewarded([this, chest, button](bool watched) {
            // ClearChest may have run while the video played, so both references are checked
            // again.
            if (watched && chest && button) ShowReward(*chest, *button);
        });
    }
}

void ChestManager::ShowReward(Chest& chest, UI_ChestButton& button) {
    button.Enable(false);
    // Counted before CheckShowVideo and the last-chest test, which both need this opening
    // included: with three chests, the third one makes the count 3 and takes the last-reward
    // branch if the hidden item is on.
    ++_currentOpenCount;
    CheckShowVideo();
    if (_useHiddenItem && _currentOpenCount >= _chestCount) {
        OnShowLastReward.Invoke(chest);
    } else {
        OnShowReward.Invoke(chest);
    }
    // Read after the listeners have run, so one that clears CanShowReward ends the opening here.
    // The remaining buttons go, and the next button is shown even though CheckShowVideo had
    // counted chests still closed.
    if (!CanShowReward) {
        RemoveButtons();
        SetButtonNext(true);
    }
}

void ChestManager::CheckShowVideo() {
    for (auto& button : _buttons) {
        if (button) button->ShowVideoIcon(_currentOpenCount >= _freeCount);
    }
    SetButtonNext(_currentOpenCount >= _chestCount);
}

void ChestManager::SetButtonNext(bool next) {
    if (_nextText) _nextText->SetText(Localised(next ? "Next" : "No thanks"));
    // Only the image fades; the object stays active with its listener, so the "No thanks" text can
    // still be clicked.
    SetButtonAlpha(next ? 1.0f : 0.0f);
}

void ChestManager::SetButtonAlpha(float alpha) {
    auto* image = _nextButton ? _nextButton->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    engine::Color color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

// The state is Home all along the chest screen, so leaving it clears the screen here: a change to
// Home would be ignored.
void ChestManager::Next() {
    if (auto* service = ads()) {
        service->ShowInterstitial([this] {
            engine::Trace::Line("chest", "next");
            auto* controller = game();
            if (controller && controller->state() == Game::States::Home) {
                ClearChest();
                if (controller->menuHome) controller->menuHome->Display();
            } else {
                Game::Home();
            }
        });
    }
}

void ChestManager::ClearChest() {
    // The next chest screen must start with its free openings again.
    _currentOpenCount = 0;
    if (_canvas) _canvas->SetActive(false);
    if (_chestCamera) _chestCamera->gameObject().SetActive(false);
    for (auto& chest : _chests) {
        if (chest) Destroy(chest.get());
    }
    // From here on IndexOf returns -1 for the old chests.
    _chests.clear();
    RemoveButtons();
}

void ChestManager::RemoveButtons() {
    for (auto& button : _buttons) {
        if (button) Destroy(&button->gameObject());
    }
    _buttons.clear();
}

void ChestManager::EnableItem(bool enabled) {
    _useHiddenItem = enabled;
    if (!_itemImage) return;
    _itemImage->SetEnabled(enabled);
    if (!enabled) return;
    auto& item = _itemImage->transform();
    // The pulse starts from the current scale, so it is put back to 1 first; the item then swings
    // between 1 and 1.3, one second each way.
    item.SetLocalScale(engine::Vector3::one());
    engine::Tweens::Scale(item, 1.3f, 1.0f)
        .SetDelay(0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(engine::Tween::kEndless, engine::LoopType::Yoyo);
}

void ChestManager::SetItemIcon(const engine::Ref<engine::Sprite>& icon) {
    if (_itemImage) _itemImage->SetSprite(icon);
}

int ChestManager::IndexOf(const Chest& chest) const {
    for (size_t i = 0; i < _chests.size(); ++i) {
        // Compares by identity, so the result is the chest's place in creation order. It holds
        // from AddChest until ClearChest, which lets a reward listener map the chest it receives
        // to a slot.
        if (_chests[i].get() == &chest.gameObject()) return static_cast<int>(i);
    }
    return -1;
}
