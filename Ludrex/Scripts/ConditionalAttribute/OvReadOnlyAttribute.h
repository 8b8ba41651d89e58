#pragma once

#include "Engine/Content/PropertyAttribute.h"

// Draws a field greyed out: its value comes from an import or from code, not from the designer.
class OvReadOnlyAttribute : public engine::PropertyAttribute {};
