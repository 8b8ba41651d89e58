#pragma once

#include "UI/TextLabel.h"

namespace engine {

// The rich text label: its text may carry markup tags such as <b> or <color=#FF0000>, which are
// kept in the text as written (nothing is drawn headless).
class RichText final : public TextLabel {};

}  // namespace engine
