#pragma once
// The guide spelling dialog (resource 210): 標準, ヘボン式 or 前回の打ち方, kept in Settings.txt;
// the runs prepared after it show the chosen spellings.
#include <windows.h>

namespace mirabo {

void runGuideSpellingDialog(HWND mainWindow);

} // namespace mirabo
