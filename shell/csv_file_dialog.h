#pragma once
// The Save dialog of the program's CSV exports: *.csv first, every file second, the overwrite
// prompt, .csv added to a name without an extension.
#include <windows.h>

namespace mirabo {

// False when the user cancels; path holds the chosen file otherwise.
bool chooseCsvFile(HWND owner, wchar_t (&path)[MAX_PATH]);

} // namespace mirabo
