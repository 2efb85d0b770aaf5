#pragma once
// The start key dialog (resource 100).
#include <windows.h>

namespace mirabo {

void runStartKeyDialog(HWND mainWindow);

} // namespace mirabo
