#pragma once
// 記録 → 苦手なキーを練習する: builds a drill from the weak-key totals, the saved documents and
// the dictionary, and prepares it as a run (the preparation dialog, then Ready).
#include <windows.h>

#include "shell/client_context.h"

namespace mirabo {

void runDrillCommand(HWND mainWindow);

// When the finished run is a drill, the line its Result screen shows; called before the run's
// keys join the totals, which are then the totals before it.
void noteDrillResult(ClientContext& context, const TypingRun& run);

} // namespace mirabo
