#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Objects/Event.h"
#include "Engine/Objects/Ref.h"
#include "Src/Packages/Utils/ISingleton.h"

class Skin;

// The shop's skins: which are unlocked ("SKIN" + key = 1) and which one is selected ("SKIN"). The
// first skin is always unlocked and is the selection when none is stored.
class SkinModule : public ISingleton<SkinModule> {
public:
    static constexpr std::string_view SKIN = "SKIN";
    using SkinEvent = engine::Event<Skin&>;

    std::vector<engine::Ref<Skin>> skins;

    static void AddListener(std::function<void(Skin&)> action, const void* owner = nullptr);
    static bool IsSkinUnlocked(std::string_view key);
    static void UnlockSkin(std::string_view key);
    // Stores the selection (unlocking it) and tells the listeners.
    static void SetSkin(std::string_view key);
    static std::string GetCurrentSkinKey();
    static Skin* GetSkin();
    static Skin* GetFirstLockedSkin();
    static Skin* GetRandomLockedSkin();
    static int GetSkinUnlockedCount();

    SkinEvent& onSelect() { return _onSelect; }

    void Reflect(engine::Reflector& r) override;

private:
    static SkinModule* Registered(std::string_view operation);
    bool _IsSkinUnlocked(std::string_view key) const;
    void _SetSkin(std::string_view key);
    std::string _GetCurrentSkinKey() const;
    Skin* _GetSkin() const;
    std::vector<Skin*> LockedSkins() const;

    SkinEvent _onSelect;
};
