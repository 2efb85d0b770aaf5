#pragma once
// The 詳細 view of one run: its measures and a chart of its keys per second along the run.
#include <windows.h>

#include "replay/run_log.h"

namespace mirabo {

// Modal over owner (the main window, or the history dialog).
void runRunDetailDialog(HWND owner, const RunLog& log);

} // namespace mirabo
