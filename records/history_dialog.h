#pragma once
// The history dialog (resource 101) with its speed graph and CSV export.
#include <windows.h>

namespace mirabo {

void runHistoryDialog(HWND mainWindow);

} // namespace mirabo
