#pragma once
// The start key: makes the foreground program copy its selection and prepares the copied text.
#include <windows.h>

namespace mirabo {

void captureSelection(HWND mainWindow);

} // namespace mirabo
