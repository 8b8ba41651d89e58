#pragma once

#include <vector>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Event.h"
#include "Engine/Objects/Ref.h"
#include "Src/Packages/Utils/ISingleton.h"
#include "Src/Scripts/Game.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class TextLabel;
class VirtualCamera;
}  // namespace engine
class Chest;
class UI_ChestButton;

// The chest screen between levels. After `_levelInterval` won levels the home screen's Play opens
// it instead of the level: a row of chests in front of the raised camera, one button each; the
// first openings are free, the others need a watched rewarded video. The next button leaves through
// an interstitial back to Home.
class ChestManager : public ISingleton<ChestManager> {
public:
    bool _useHiddenItem = true;
    int _levelInterval = 2;
    int _chestCount = 3;
    int _freeCount = 1;
    float _height = -1.0f;
    float _distance = 14.0f;
    float _space = 2.5f;
    engine::Ref<engine::GameObject> _chestPrefab;   // a Chest on its root
    engine::Ref<engine::GameObject> _buttonPrefab;  // a UI_ChestButton on its root
    engine::Ref<engine::Transform> _buttonsContainer;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::TextLabel> _nextText;
    engine::Ref<engine::Image> _itemImage;
    // The framing that holds the raised camera while the chests are shown.
    engine::Ref<engine::VirtualCamera> _chestCamera;

    bool CanShowReward = true;
    engine::Event<Chest&> OnShowReward;
    engine::Event<Chest&> OnShowLastReward;
    engine::Event<> OnShowChest;

    // The home screen's Play: the chest screen once it is due and rewards remain, else Next.
    void ShowChest();
    // Whether Play would open the chest screen now.
    bool IsChestDue() const;
    void EnableItem(bool enabled);
    void SetItemIcon(const engine::Ref<engine::Sprite>& icon);
    // The chest's place in the row, from 0; -1 for one that is not on the screen.
    int IndexOf(const Chest& chest) const;

    void Awake() override;
    void OnDestroyNotQuitting() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnStateChange(Game::States state);
    void SetupChest();
    void AddChest(int index);
    void AddButton(Chest& chest, int index);
    // Where chest `index` stands in the centred row, in steps from the middle.
    float RowOffset(int index) const;
    void RequestOpening(const engine::Ref<Chest>& chest, const engine::Ref<UI_ChestButton>& button);
    void ShowReward(Chest& chest, UI_ChestButton& button);
    void CheckShowVideo();
    void SetButtonNext(bool next);
    void SetButtonAlpha(float alpha);
    void Next();
    void ClearChest();
    void RemoveButtons();

    int _currentLevel = 0;
    int _currentOpenCount = 0;
    std::vector<engine::Ref<engine::GameObject>> _chests;
    std::vector<engine::Ref<UI_ChestButton>> _buttons;
    engine::Quaternion _initCamRotation = engine::Quaternion::identity();
    engine::Vector3 _initCamPosition;
    engine::Ref<engine::GameObject> _canvas;
};
