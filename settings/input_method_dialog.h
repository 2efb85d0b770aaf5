#pragma once
// The input method dialog (resource 230): romaji input or kana input on a JIS keyboard, kept in
// Settings.txt.
#include <windows.h>

namespace mirabo {

void runInputMethodDialog(HWND mainWindow);

} // namespace mirabo
