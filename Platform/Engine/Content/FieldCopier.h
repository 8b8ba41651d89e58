#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Objects/Reflector.h"

namespace engine {

// Copies the designer-set fields of a live component onto another of its type, straight from
// field to field: the original's fields are taken down as its declaration visits them, then handed
// to the copy as its declaration asks for them by name. A field the copy asks for that the original
// did not give keeps its value, as it would from content. One copier is reused for many copies and
// keeps the room it needed.
class FieldCopier {
public:
    // Where a reference of the original points in the copy (none for no target).
    using MapReference = std::function<Object*(Object* target)>;

    void Copy(Component& original, Component& copy, const MapReference& map);

    // One field as the original gave it; a list or a record is followed by its elements or fields.
    struct Entry {
        enum class Kind {
            Bool,
            Int,
            Unsigned,
            Float,
            Double,
            Text,
            Vector2,
            Vector3,
            Quaternion,
            Color,
            Argument,
            Enum,
            Reference,
            List,
            Record
        };
        std::string name;
        Kind kind = Kind::Bool;
        long long whole = 0;   // bool, int, unsigned, enum; the number of elements of a list
        double number = 0;     // float and double
        float floats[4] = {};  // vectors, quaternions and colours
        std::string text;      // kept, like the name, for the room of its buffer
        MethodArgument argument;
        Object* reference = nullptr;
        size_t end = 0;  // past the last entry of a list or a record
    };

private:
    std::vector<Entry> entries_;
    size_t used_ = 0;
};

}  // namespace engine
