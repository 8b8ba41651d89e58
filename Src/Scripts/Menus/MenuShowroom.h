#pragma once

#include <string_view>
#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Menus/AMenu.h"

namespace engine {
class Button;
class GameObject;
class TextLabel;
class Transform;
}  // namespace engine
class Capsule;

// What the ball and the player showrooms share: a row of slots along x under a sliding camera,
// arrows between the slots, and one button that equips the shown skin or unlocks it for a watched
// rewarded video. The subclasses say where the unlocks are stored, which camera frames the room
// and what wearing a skin means.
class MenuShowroom : public AMenu {
public:
    static constexpr float kSlideSeconds = 0.25f;

    engine::Ref<engine::Button> bBack;
    engine::Ref<engine::Button> bNext;
    engine::Ref<engine::Button> bPrevious;
    engine::Ref<engine::Button> bUnlock;
    engine::Ref<engine::TextLabel> tUnlock;
    engine::Ref<engine::GameObject> unlockIcon;
    engine::Ref<engine::GameObject> adIcon;
    std::vector<engine::Ref<Capsule>> allCapsules;
    engine::Ref<Capsule> currentCapsule;
    int currentIndex = 0;
    int selectedSkinIndex = 0;  // the equipped slot; for this run only

    void Display() override;
    void Hide() override;
    void NextSkin();
    void PreviousSkin();
    void SetUpUnlockButton();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

protected:
    virtual bool IsStoredUnlocked(std::string_view name) const = 0;
    virtual void StoreUnlocked(std::string_view name) = 0;
    virtual void ShowCamera() = 0;
    // Puts the equipped slot's skin on the ball or the player.
    virtual void ApplyEquipped() = 0;
    // The equipped slot is shown as "EQUIPPED".
    virtual void OnEquippedShown() {}
    // "ball" or "player", for the trace.
    virtual std::string_view Kind() const = 0;

    // The camera transform that slides and the room's 3D scene, named by each subclass.
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::GameObject> _scene;

    Capsule* Slot(int index) const;
    void Equip();
    // Every slot's flag from the store; slot 0 is always unlocked.
    void CheckSlots();

private:
    void ResetView();
    void CheckBorders();
    void MoveTo(int index);
    void Press();
    void SetUnlockLabel(std::string_view key);
};
