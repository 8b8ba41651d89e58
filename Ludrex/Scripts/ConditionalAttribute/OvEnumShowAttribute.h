#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Content/PropertyAttribute.h"
#include "Engine/Objects/Reflector.h"

// Hides a field while the named enumeration field holds one of the given values, kept by name
// (the names that content files use for the enumeration).
class OvEnumShowAttribute : public engine::PropertyAttribute {
public:
    template <class E>
    requires std::is_enum_v<E> OvEnumShowAttribute(std::string conditionalSourceField,
                                                   std::initializer_list<E> hideWhenEqualToValues)
        : ConditionalSourceField(std::move(conditionalSourceField)) {
        const auto names = engine::EnumNames<E>::names;
        for (E value : hideWhenEqualToValues) {
            const auto index = static_cast<size_t>(value);
            HideWhenEqualToValues.emplace_back(index < names.size() ? std::string(names[index])
                                                                    : std::to_string(index));
        }
    }

    std::string ConditionalSourceField = "";
    std::vector<std::string> HideWhenEqualToValues;
};
