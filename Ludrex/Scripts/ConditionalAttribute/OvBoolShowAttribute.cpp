/*
 * Stores the watched field's name and the wanted value, replacing the defaults in the class.
 */
#include "Ludrex/Scripts/ConditionalAttribute/OvBoolShowAttribute.h"

#include <utility>

OvBoolShowAttribute::OvBoolShowAttribute(std::string conditionalSourceField, bool showWhenEqualToValue)
    : ConditionalSourceField(std::move(conditionalSourceField)), ShowWhenEqualToValue(showWhenEqualToValue) {}
