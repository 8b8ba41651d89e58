#pragma once

#include "UI/TextLabel.h"

namespace engine {

// The plain text label: its text is shown as written.
class Text final : public TextLabel {};

}  // namespace engine
