/*
 * Passes typed reads and writes straight to PlayerPrefs with the name unchanged, so modules that
 * use the same name share one entry. The caller's default is handed along for a name that has no
 * stored value.
 */
#include "Src/Packages/Utils/Module.h"

#include "Engine/Store/PlayerPrefs.h"

int Module::GetInt(std::string_view name, int def) {
    return engine::PlayerPrefs::GetInt(name, def);
}

void Module::SetInt(std::string_view name, int value) {
    engine::PlayerPrefs::SetInt(name, value);
}

float Module::GetFloat(std::string_view name, float def) {
    return engine::PlayerPrefs::GetFloat(name, def);
}

void Module::SetFloat(std::string_view name, float value) {
    engine::PlayerPrefs::SetFloat(name, value);
}

std::string Module::GetString(std::string_view name, std::string_view def) {
    return engine::PlayerPrefs::GetString(name, def);
}

void Module::SetString(std::string_view name, std::string_view value) {
    engine::PlayerPrefs::SetString(name, value);
}
