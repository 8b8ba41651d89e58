#pragma once

#include "Engine/Content/PropertyAttribute.h"

// Draws a string field as a picker of the project's tags.
class OvTagSelectorAttribute : public engine::PropertyAttribute {
public:
    bool UseDefaultTagFieldDrawer = false;
};
