#pragma once

#include <string>
#include <string_view>

#include "Src/Scripts/Utils/OVBehaviour.h"

// Base of the progression modules: typed access to the preference store under the plain key (no
// suffix, unlike the service store). Writes are committed by the store's own end-of-frame saving.
class Module : public OVBehaviour {
protected:
    static int GetInt(std::string_view name, int def = 0);
    static void SetInt(std::string_view name, int value);
    static float GetFloat(std::string_view name, float def = 0.0f);
    static void SetFloat(std::string_view name, float value);
    static std::string GetString(std::string_view name, std::string_view def = "");
    static void SetString(std::string_view name, std::string_view value);
};
