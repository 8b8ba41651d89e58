/*
 * Gives the showroom its ball side: unlocks go to the data manager's ball entries and the equipped
 * slot goes to the player's ball. GetRandomSkin is a second way to a skin, without a press or a
 * video, and ends in the same Equip as the button does.
 */
#include "Src/Scripts/Menus/MenuSkinBalls.h"

#include <string>
#include <vector>

#include "Engine/Math/Random.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/Capsule.h"
#include "Src/Scripts/Player/Player.h"
#include "Src/Scripts/Utils/DataManager.h"

ENGINE_COMPONENT(MenuSkinBalls, 0)

namespace {
constexpr std::string_view kRatingFallback = "SKIN1";
}  // namespace

void MenuSkinBalls::Reflect(engine::Reflector& r) {
    MenuShowroom::Reflect(r);
    // The base class leaves these two members out of its own Reflect, since each room registers
    // them under names of its own.
    r.Field("camSkinBallsTransform", _cameraTransform);
    r.Field("sceneSkinBalls", _scene);
}

bool MenuSkinBalls::IsStoredUnlocked(std::string_view name) const {
    return dataManager() && dataManager()->GetSkinBallUnlock(name);
}

void MenuSkinBalls::StoreUnlocked(std::string_view name) {
    if (dataManager()) dataManager()->SetSkinBallUnlock(name);
}

void MenuSkinBalls::ShowCamera() {
    if (auto* director = cam()) director->CamSkinBalls();
}

void MenuSkinBalls::ApplyEquipped() {
    if (auto* ball = player() ? player()->ball.get() : nullptr) ball->SelectSkin(selectedSkinIndex);
}

// The skin behaviour (pig, bomb, disco) follows the slot shown as equipped.
void MenuSkinBalls::OnEquippedShown() {
    if (auto* ball = player() ? player()->ball.get() : nullptr) ball->indexSkinBalls(currentIndex);
}

void MenuSkinBalls::GetRandomSkin() {
    std::vector<int> locked;
    // Starts at 1 because slot 0 is the free skin. The list holds slot indices: with slot 1
    // unlocked and 2 and 3 locked it is {2, 3}, and a draw of 1 selects slot 3. Empty entries
    // never get in, so the chosen slot can be read without a test.
    for (size_t i = 1; i < allCapsules.size(); ++i) {
        Capsule* slot = allCapsules[i].get();
        if (!slot) continue;
        slot->unlocked = IsStoredUnlocked(slot->unlockName);
        if (!slot->unlocked) locked.push_back(static_cast<int>(i));
    }
    if (locked.empty()) {
        StoreUnlocked(kRatingFallback);
        selectedSkinIndex = 1;
    } else {
        selectedSkinIndex =
            locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
        const std::string& name = allCapsules[static_cast<size_t>(selectedSkinIndex)]->unlockName;
        StoreUnlocked(name);
        engine::Debug::Log(name);
    }
    Equip();
}
