#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Ludrex/Scripts/BaseManager.h"

namespace engine {
class Object;
class Sprite;
class TextAsset;
}  // namespace engine

// Owns the translation tables: one per language code, loaded once from "I18n" and completed from
// "I18nBase/" + code; answers look-ups and finds the flag sprites.
class I18nResourcesManager : public BaseManager {
public:
    // Translation key to translation.
    using Table = std::map<std::string, std::string, std::less<>>;

    // Language code to its table, in code order.
    std::map<std::string, Table, std::less<>> i18ns;

    const Table* GetStrings(std::string_view lang) const;
    // The translation of `key` in `lang`; the key itself when there is none, with an error line
    // (attached to `debugObject`) when the language's table is not empty.
    std::string GetString(std::string_view key, std::string_view lang,
                          const engine::Object* debugObject = nullptr) const;
    engine::Sprite* GetSprite(std::string_view lang) const;

    void Awake() override;

private:
    void LoadTables();
    // The asset's JSON object of strings; entries that are not strings are left out with an error line.
    static std::optional<Table> ReadTable(const engine::TextAsset& asset);
};
