#pragma once
// The weak-key dialog (resource 109): the keyboard coloured by miss rate, the weakest kana and
// the most frequent confusions, from the totals of every stored run.
#include <windows.h>

namespace mirabo {

void runWeakKeysDialog(HWND mainWindow);

} // namespace mirabo
