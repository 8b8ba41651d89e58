/*
 * Switches a model between alternative bodies by deactivating the one shown and activating another
 * from a list. An index change passes through CurrentIndex, which ignores a repeat and otherwise
 * leaves the swap to ShowCurrent.
 */
#include "Src/Scripts/Player/SkinPlayer.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"

ENGINE_COMPONENT(SkinPlayer, 0)

void SkinPlayer::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("skins", skins);
    r.Field("currentSkin", currentSkin);
    r.Method<int>("SelectSkin", [this](int index) { SelectSkin(index); });
    r.Method("TestMoins", [this] { TestMoins(); });
    r.Method("TestPlus", [this] { TestPlus(); });
}

void SkinPlayer::Start() {
    // Index 0 keeps the body the model shows by itself.
    if (_currentIndex != 0) CurrentIndex(0);
}

void SkinPlayer::CurrentIndex(int index) {
    if (index == _currentIndex) return;
    _currentIndex = index;
    ShowCurrent();
}

void SkinPlayer::SelectSkin(int index) {
    CurrentIndex(index);
}

void SkinPlayer::TestMoins() {
    if (_currentIndex > 0) CurrentIndex(_currentIndex - 1);
}

void SkinPlayer::TestPlus() {
    // The size is cast before 1 is taken off, so an empty list gives -1 and refuses the step
    // instead of wrapping round.
    if (_currentIndex < static_cast<int>(skins.size()) - 1) CurrentIndex(_currentIndex + 1);
}

void SkinPlayer::ShowCurrent() {
    if (currentSkin) currentSkin->SetActive(false);
    const auto index = static_cast<size_t>(_currentIndex);
    // An index outside the list, such as 3 with three skins, stores null: no body is shown.
    currentSkin = (_currentIndex >= 0 && index < skins.size()) ? skins[index] : nullptr;
    if (currentSkin) currentSkin->SetActive(true);
}
