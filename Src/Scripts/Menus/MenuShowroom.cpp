/*
 * Runs a row of skin slots that the player browses, unlocks and equips. OnEnable refreshes the
 * slots' flags and then points the view at the equipped slot; from there the arrows go through
 * MoveTo and the action button through Press. currentIndex is the slot on show and
 * selectedSkinIndex the one worn, and the button's label comes from comparing the two and asking
 * the store. The subclass supplies the store, the camera and the effect of a skin through the
 * virtual methods.
 */
#include "Src/Scripts/Menus/MenuShowroom.h"

#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Transform.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/Capsule.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Menus/MenuHome.h"
#include "Tween/Tweens.h"
#include "UI/Button.h"
#include "UI/TextLabel.h"

void MenuShowroom::Reflect(engine::Reflector& r) {
    AMenu::Reflect(r);
    r.Field("bBack", bBack);
    r.Field("bNext", bNext);
    r.Field("bPrevious", bPrevious);
    r.Field("bUnlock", bUnlock);
    r.Field("tUnlock", tUnlock);
    r.Field("unlockIcon", unlockIcon);
    r.Field("adIcon", adIcon);
    r.Field("allCapsules", allCapsules);
    r.Field("currentIndex", currentIndex);
    r.Field("selectedSkinIndex", selectedSkinIndex);
}

void MenuShowroom::Display() {
    AMenu::Display();
    if (_scene) _scene->SetActive(true);
}

void MenuShowroom::Hide() {
    AMenu::Hide();
    if (_scene) _scene->SetActive(false);
}

void MenuShowroom::Start() {
    if (bBack) {
        bBack->onClick.AddListener([this] {
            if (auto* controller = game(); controller && controller->menuHome)
                controller->menuHome->Display();
            Hide();
        });
    }
    if (bNext) bNext->onClick.AddListener([this] { NextSkin(); });
    if (bPrevious) bPrevious->onClick.AddListener([this] { PreviousSkin(); });
    if (bUnlock) bUnlock->onClick.AddListener([this] { Press(); });
    SetUpUnlockButton();
}

// The slots are read before the view is set up, so that the free slot of a first opening shows
// as equipped, not as locked.
void MenuShowroom::OnEnable() {
    CheckSlots();
    ResetView();
}

void MenuShowroom::OnDisable() {
    if (auto* director = cam()) director->CamInit();
}

// A rewarded video decides: the action button can be pressed exactly while one is ready.
void MenuShowroom::Update() {
    UpdateVideoButton(bUnlock);
}

Capsule* MenuShowroom::Slot(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= allCapsules.size()) return nullptr;
    return allCapsules[static_cast<size_t>(index)].get();
}

void MenuShowroom::ResetView() {
    // Trusts the flags that CheckSlots has just set. A selected index that is out of range, empty
    // or still locked falls back to slot 0, so the view opens on a skin that may be worn.
    const Capsule* selected = Slot(selectedSkinIndex);
    const int index = selected && selected->unlocked ? selectedSkinIndex : 0;
    currentIndex = selectedSkinIndex = index;
    currentCapsule = Slot(index);
    ShowCamera();
    if (_cameraTransform && currentCapsule) {
        auto position = _cameraTransform->position();
        // Only x changes, and at once without a tween: the room opens already framed on the slot.
        position.x = currentCapsule->Offset();
        _cameraTransform->SetPosition(position);
    }
    CheckBorders();
    SetUpUnlockButton();
}

void MenuShowroom::CheckSlots() {
    // Stored before the loop reads the store, so slot 0 comes out unlocked on a first run too.
    if (Capsule* free = Slot(0)) StoreUnlocked(free->unlockName);
    for (auto& slot : allCapsules) {
        if (slot) slot->unlocked = IsStoredUnlocked(slot->unlockName);
    }
}

void MenuShowroom::CheckBorders() {
    if (bPrevious) bPrevious->SetInteractable(currentIndex != 0);
    // The 1 is added on the left because size() - 1 would wrap round on an empty list. With 5
    // slots, index 3 gives 4 < 5 and Next works; index 4 gives 5 < 5 and it stops.
    if (bNext) bNext->SetInteractable(static_cast<size_t>(currentIndex) + 1 < allCapsules.size());
}

void MenuShowroom::NextSkin() {
    MoveTo(currentIndex + 1);
}

void MenuShowroom::PreviousSkin() {
    MoveTo(currentIndex - 1);
}

// The camera slides to the slot; the arrows and the action button wait until it is there.
void MenuShowroom::MoveTo(int index) {
    Capsule* slot = Slot(index);
    // A step past either end, or onto an empty entry, changes nothing, so currentIndex stays a
    // valid slot.
    if (!slot) return;
    if (bNext) bNext->SetInteractable(false);
    if (bPrevious) bPrevious->SetInteractable(false);
    if (bUnlock) bUnlock->gameObject().SetActive(false);
    currentIndex = index;
    currentCapsule = slot;
    if (!_cameraTransform) return SetUpUnlockButton();
    const auto from = _cameraTransform->position();
    engine::Tweens::Move(*_cameraTransform, {slot->Offset(), from.y, from.z}, kSlideSeconds)
        .OnComplete([this] {
            CheckBorders();
            SetUpUnlockButton();
        });
}

void MenuShowroom::SetUpUnlockButton() {
    const Capsule* slot = currentCapsule.get();
    // Asks the store instead of slot->unlocked, so the answer is right straight after
    // StoreUnlocked, before CheckSlots has refreshed the flags.
    const bool unlocked = slot && IsStoredUnlocked(slot->unlockName);
    if (unlocked && currentIndex == selectedSkinIndex) {
        if (bUnlock) bUnlock->SetInteractable(false);
        if (unlockIcon) unlockIcon->SetActive(true);
        SetUnlockLabel("Equipped");
        OnEquippedShown();
    } else {
        if (bUnlock) bUnlock->SetInteractable(true);
        if (unlockIcon) unlockIcon->SetActive(false);
        // An unlocked slot that is not worn reads "Select"; a locked one reads "Unlock" and also
        // shows the ad icon.
        SetUnlockLabel(unlocked ? "Select" : "Unlock");
    }
    if (adIcon) adIcon->SetActive(!unlocked);
    if (bUnlock) bUnlock->gameObject().SetActive(true);
}

void MenuShowroom::SetUnlockLabel(std::string_view key) {
    if (tUnlock) tUnlock->SetText(Localised(key));
}

void MenuShowroom::Press() {
    Capsule* slot = currentCapsule.get();
    if (!slot) return;
    if (IsStoredUnlocked(slot->unlockName)) {
        // Set before Equip, because ApplyEquipped takes the skin from selectedSkinIndex.
        selectedSkinIndex = currentIndex;
        Equip();
    } else if (auto* service = ads()) {
        // The result of the video may come later, so the slot and its index are kept from the
        // moment of the press; currentCapsule and currentIndex could have moved on by then. An
        // unfinished video leaves the store and the selection as they were.
        engine::Ref<Capsule> asked(*slot);
        const int index = currentIndex;
        service->ShowRewarded([this, asked, index](bool watched) {
            if (!watched || !asked) return;
            StoreUnlocked(asked->unlockName);
            selectedSkinIndex = index;
            Equip();
            SetUpUnlockButton();
            CheckSlots();
        });
    }
    SetUpUnlockButton();
}

void MenuShowroom::Equip() {
    engine::Trace::Line("skin", "equip " + std::string(Kind()) + " " + std::to_string(selectedSkinIndex));
    ApplyEquipped();
}
