#pragma once

#include <string>

#include "Engine/Content/PropertyAttribute.h"

// Draws a field only while the named bool field equals the given value.
class OvBoolShowAttribute : public engine::PropertyAttribute {
public:
    OvBoolShowAttribute(std::string conditionalSourceField, bool showWhenEqualToValue);

    std::string ConditionalSourceField = "";
    bool ShowWhenEqualToValue = false;
};
