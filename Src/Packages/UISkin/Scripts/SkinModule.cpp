/*
 * Keeps the unlock flags and the selected skin in the preference store and answers the shop's
 * static calls. Those calls go through Registered, which logs a missing module and lets them
 * return a neutral value: false, zero, null or an empty string. State is read from the store on
 * each query, not cached here. SetSkin notifies the listeners, while UnlockSkin changes the flag
 * silently.
 */
#include "Src/Packages/UISkin/Scripts/SkinModule.h"

#include <string>

#include "Engine/Math/Random.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Src/Packages/UISkin/Scripts/Skin.h"

ENGINE_COMPONENT(SkinModule, -1)

namespace {
// A skin with the key red is flagged under SKINred. Skin keys must not be empty, as that would
// give the bare SKIN, the entry that holds the selection.
std::string UnlockKey(std::string_view key) {
    return std::string(SkinModule::SKIN) + std::string(key);
}
}  // namespace

void SkinModule::Reflect(engine::Reflector& r) {
    ISingleton<SkinModule>::Reflect(r);
    r.Field("skins", skins);
}

SkinModule* SkinModule::Registered(std::string_view operation) {
    SkinModule* module = Instance();
    if (!module)
        engine::Debug::LogError("SkinModule." + std::string(operation) + ": no skin module in the scene");
    return module;
}

void SkinModule::AddListener(std::function<void(Skin&)> action, const void* owner) {
    // Without a module the action is dropped, so listeners have to be added after the module's
    // Awake has registered it.
    if (auto* module = Registered("AddListener")) module->_onSelect.AddListener(std::move(action), owner);
}

bool SkinModule::IsSkinUnlocked(std::string_view key) {
    auto* module = Registered("IsSkinUnlocked");
    return module && module->_IsSkinUnlocked(key);
}

// Every query unlocks the first skin, so that one is always there to select.
bool SkinModule::_IsSkinUnlocked(std::string_view key) const {
    if (!skins.empty() && skins.front()) SetInt(UnlockKey(skins.front()->key), 1);
    // A flag that was never written reads as 0, which means locked.
    return GetInt(UnlockKey(key)) == 1;
}

void SkinModule::UnlockSkin(std::string_view key) {
    if (Registered("UnlockSkin")) SetInt(UnlockKey(key), 1);
}

void SkinModule::SetSkin(std::string_view key) {
    if (auto* module = Registered("SetSkin")) module->_SetSkin(key);
}

void SkinModule::_SetSkin(std::string_view key) {
    // Stored before the event is raised: _GetSkin reads the key back from the store, and listeners
    // that ask for the selection must find the new one.
    SetString(SKIN, key);
    SetInt(UnlockKey(key), 1);
    // For a key that no skin has, _GetSkin falls back to the first skin, and the listeners receive
    // that one.
    if (Skin* selected = _GetSkin()) _onSelect.Invoke(*selected);
}

std::string SkinModule::GetCurrentSkinKey() {
    auto* module = Registered("GetCurrentSkinKey");
    return module ? module->_GetCurrentSkinKey() : std::string();
}

// Without a stored selection: the first skin's object name (not its key).
std::string SkinModule::_GetCurrentSkinKey() const {
    const std::string fallback = !skins.empty() && skins.front() ? skins.front()->name() : std::string();
    return GetString(SKIN, fallback);
}

Skin* SkinModule::GetSkin() {
    auto* module = Registered("GetSkin");
    return module ? module->_GetSkin() : nullptr;
}

Skin* SkinModule::_GetSkin() const {
    const std::string current = _GetCurrentSkinKey();
    for (const auto& skin : skins) {
        if (skin && skin->key == current) return skin.get();
    }
    // Reached when no key matches, for instance when nothing is stored and the first skin's object
    // name differs from its key. The result is null if the list or its first entry is empty.
    return skins.empty() ? nullptr : skins.front().get();
}

// Keeps the order of the list, which GetFirstLockedSkin depends on. The first skin never appears,
// since the query itself unlocks it.
std::vector<Skin*> SkinModule::LockedSkins() const {
    std::vector<Skin*> locked;
    for (const auto& skin : skins) {
        if (skin && !_IsSkinUnlocked(skin->key)) locked.push_back(skin.get());
    }
    return locked;
}

Skin* SkinModule::GetFirstLockedSkin() {
    auto* module = Registered("GetFirstLockedSkin");
    if (!module) return nullptr;
    const auto locked = module->LockedSkins();
    return locked.empty() ? nullptr : locked.front();
}

Skin* SkinModule::GetRandomLockedSkin() {
    auto* module = Registered("GetRandomLockedSkin");
    if (!module) return nullptr;
    const auto locked = module->LockedSkins();
    if (locked.empty()) return nullptr;
    // The empty list has returned above, so there is at least one index to draw.
    return locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}

int SkinModule::GetSkinUnlockedCount() {
    auto* module = Registered("GetSkinUnlockedCount");
    if (!module) return 0;
    // Counted by subtraction: 5 skins with 2 locked give 3.
    return static_cast<int>(module->skins.size() - module->LockedSkins().size());
}
