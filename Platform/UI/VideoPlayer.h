#pragma once

#include "Engine/Objects/Component.h"

namespace engine {

// A video player that plays nothing: content can carry one and code can switch it, no more.
class VideoPlayer final : public Behaviour {};

}  // namespace engine
