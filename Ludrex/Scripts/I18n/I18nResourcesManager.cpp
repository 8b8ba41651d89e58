/*
 * Reads the translation tables into memory on Awake and answers look-ups from them. Each text
 * asset of the tables folder is parsed as a flat JSON object and completed from a base table for
 * the same code, then stored in i18ns under that code. A look-up finds the language first and the
 * key second, and falls back to the key itself, so a caller gets a string to show either way.
 */
#include "Ludrex/Scripts/I18n/I18nResourcesManager.h"

#include <optional>

#include "Engine/Content/Resources.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/Abstracts/AResourcesManager.h"
#include "UI/Sprite.h"

ENGINE_COMPONENT(I18nResourcesManager, -15)

namespace {
constexpr std::string_view kTablesFolder = "I18n";
constexpr std::string_view kBaseTables = "I18nBase/";
constexpr std::string_view kFlags = "Sprites/I18n/";
}  // namespace

void I18nResourcesManager::Awake() {
    LoadTables();
}

void I18nResourcesManager::LoadTables() {
    for (const auto& [code, asset] : AResourcesManager::LoadDictionary<engine::TextAsset>(kTablesFolder)) {
        auto table = ReadTable(*asset);
        // A language whose own asset can't be read gets no entry at all: its base table isn't even
        // tried.
        if (!table) continue;
        // Base entries fill only the keys that the language's own table lacks.
        if (auto* base = AResourcesManager::Load<engine::TextAsset>(std::string(kBaseTables) + code)) {
            // merge moves over only the nodes whose key is absent. With own {"play": "Jouer"} and
            // base {"play": "Play", "quit": "Quit"}, the result keeps "Jouer" and gains "Quit". A
            // key present with an empty text counts as present and stays empty.
            if (auto baseTable = ReadTable(*base)) table->merge(*baseTable);
        }
        i18ns[code] = std::move(*table);
    }
}

std::optional<I18nResourcesManager::Table> I18nResourcesManager::ReadTable(const engine::TextAsset& asset) {
    const std::string& source = asset.resourcePath();
    auto content = engine::ParseJson(asset.text(), source);
    if (!content) return std::nullopt;
    if (!content->is_object()) {
        engine::Debug::LogError(source + ": a translation table must be a JSON object of texts; left out");
        return std::nullopt;
    }
    Table table;
    for (const auto& [key, translation] : content->items()) {
        if (translation.is_string()) {
            table.emplace(key, translation.get<std::string>());
        } else {
            engine::Debug::LogError(source + ": the translation of \"" + key + "\" is not a text; left out");
        }
    }
    return table;
}

const I18nResourcesManager::Table* I18nResourcesManager::GetStrings(std::string_view lang) const {
    // The map's std::less<> comparator lets find take the string_view directly, with no temporary
    // string.
    auto found = i18ns.find(lang);
    return found == i18ns.end() ? nullptr : &found->second;
}

std::string I18nResourcesManager::GetString(std::string_view key, std::string_view lang,
                                            const engine::Object* debugObject) const {
    const Table* table = GetStrings(lang);
    // A language without a table yields the key silently; the error line below is kept for a
    // loaded table that lacks the key.
    if (!table) return std::string(key);
    if (auto found = table->find(key); found != table->end()) return found->second;
    if (!table->empty()) {
        engine::Debug::LogError("[OVManager.i18nManager] Couldn't find the " + std::string(lang) +
                                    " translation for \"" + std::string(key) + "\"",
                                debugObject);
    }
    return std::string(key);
}

engine::Sprite* I18nResourcesManager::GetSprite(std::string_view lang) const {
    return AResourcesManager::Load<engine::Sprite>(std::string(kFlags) + std::string(lang));
}
