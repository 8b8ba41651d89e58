#include "Ludrex/Scripts/Settings/SettingsDebugWindow.h"

ENGINE_COMPONENT(SettingsDebugWindow, 0)

void SettingsDebugWindow::Init() {}
