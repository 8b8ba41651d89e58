#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Runtime/Debug.h"

// The one gateway between typed values and the preference store: every key gets the format
// suffix, booleans are stored as 1 or 0 and records as JSON text. Writes do not flush.
class ADataManager {
public:
    static std::string GetKey(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Erases every preference of the store, with or without the suffix, but only when forced.
    static void DeleteAll(bool forceDeletion = false);
    static void ForceSave();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // What the stored count `count` of `key` becomes after one more. A count at the largest int stays
    // there and a negative one, which no count can be, starts again from 1; each says so in an error
    // line naming the key.
    static int CountAfter(std::string_view key, int count);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view value = "");
    static void SetString(std::string_view key, std::string_view value);

    // The stored JSON text (or the default text) read into a T; text that does not read as a T
    // gives an error line and a default T.
    template <class T>
    static T GetObject(std::string_view key, std::string_view value = "{}") {
        return Parse<T>(key, GetString(key, value));
    }
    template <class T>
    static void SetObject(std::string_view key, const T& value) {
        SetString(key, nlohmann::json(value).dump());
    }
    template <class T>
    static std::vector<T> GetArray(std::string_view key, std::string_view value = "[]") {
        return Parse<std::vector<T>>(key, GetString(key, value));
    }
    template <class T>
    static void SetArray(std::string_view key, const std::vector<T>& value) {
        SetObject(key, value);
    }

private:
    static constexpr int _version = 1;
    static constexpr std::string_view _prefix = "";

    template <class T>
    static T Parse(std::string_view key, const std::string& text) {
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception& error) {
            engine::Debug::LogError("ADataManager: the stored value of " + GetKey(key) +
                                    " is not the JSON record expected (" + error.what() +
                                    "); using an empty one");
            return T{};
        }
    }
};
