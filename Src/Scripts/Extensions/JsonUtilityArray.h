#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Content/JsonUtility.h"
#include "Engine/Objects/Reflector.h"

// JSON arrays through the engine's JSON utility, which reads and writes only objects: the array
// travels as the value of the single key "data".
class JsonUtilityArray {
public:
    JsonUtilityArray() = delete;

    template <class T>
    struct ObjectJson {
        std::vector<T> data;
        void Reflect(engine::Reflector& r) { r.Field("data", data); }
    };

    // The elements of a JSON array text; none (after an error line) when the text is broken.
    template <class T>
    static std::vector<T> FromJson(std::string_view str) {
        return engine::JsonUtility::FromJson<ObjectJson<T>>(WrapAsData(str)).data;
    }

    // The JSON array text of the elements, without spaces.
    template <class T>
    static std::string ToJson(const std::vector<T>& data) {
        return UnwrapData(engine::JsonUtility::ToJson(ObjectJson<T>{data}));
    }

private:
    // {"data":<str>}
    static std::string WrapAsData(std::string_view str);
    // <array> of {"data":<array>}
    static std::string UnwrapData(const std::string& objectJson);
};
