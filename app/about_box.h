#pragma once
// The About box (resource 105).
#include <windows.h>

namespace mirabo {

void runAboutBox(HWND mainWindow);

} // namespace mirabo
