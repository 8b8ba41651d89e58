#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Objects/Reflector.h"

namespace engine {

// Records (structs with a Reflect member) to and from compact JSON text, field by field as their
// Reflect declares them. References are not carried: they are written as null and read as none.
class JsonUtility {
public:
    JsonUtility() = delete;

    // The record read from a JSON object; fields it does not name keep their defaults. Broken text
    // or a value of the wrong kind gives an error line naming the place.
    template <Record R>
    static R FromJson(std::string_view json) {
        R record{};
        Read(json, [&record](Reflector& reader) { record.Reflect(reader); });
        return record;
    }

    // One JSON object without spaces, its fields in the order Reflect declares them and floats in
    // the shortest form that reads back as the same float.
    template <Record R>
    static std::string ToJson(const R& record) {
        R copy = record;  // Reflect visits fields as writable ones
        return Write([&copy](Reflector& writer) { copy.Reflect(writer); });
    }

private:
    static void Read(std::string_view json, const std::function<void(Reflector&)>& reflect);
    static std::string Write(const std::function<void(Reflector&)>& reflect);
};

}  // namespace engine
