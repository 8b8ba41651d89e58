#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Content/PropertyAttribute.h"

// Hides a field while the named flags field matches one of the given values, kept as integers.
class OvFlagShowAttribute : public engine::PropertyAttribute {
public:
    template <class E>
    requires std::is_enum_v<E> OvFlagShowAttribute(std::string conditionalSourceField,
                                                   std::initializer_list<E> hideWhenEqualToValues)
        : ConditionalSourceField(std::move(conditionalSourceField)) {
        for (E value : hideWhenEqualToValues) HideWhenEqualToValues.push_back(static_cast<int>(value));
    }

    std::string ConditionalSourceField;
    std::vector<int> HideWhenEqualToValues;
};
