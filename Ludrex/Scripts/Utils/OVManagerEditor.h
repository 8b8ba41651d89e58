#pragma once

#include "Engine/Objects/Component.h"

// The editor's companion of the root manager, placed beside an OVManager; it does nothing at run time.
class OVManagerEditor : public engine::Behaviour {};
