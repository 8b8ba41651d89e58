#pragma once

#include <memory>
#include <string>

#include "Render/Display.h"

// Opens the desktop window through the window module beside the executable; none when the module
// cannot be loaded or no window can be opened, with the reason in `problem`.
std::unique_ptr<engine::Display> OpenDisplay(int width, int height, std::string& problem);
