#pragma once
// The results of stored runs reach Record.bin and WeakKeys.bin, or the user hears that they did
// not: a failed write keeps them in memory, is said once per program run (which file, where, the
// system's reason) and is tried again at the next stored run and at the close, where the user
// may try once more before the results are given up.
#include <windows.h>

#include "shell/client_context.h"

namespace mirabo {

// After a run was stored (appendRecord): writes both files.
void saveStoredRun(HWND owner, ClientContext& c, const TypingRun& run);
// When the user closes the window: writes Record.bin, and WeakKeys.bin when either file misses
// results; while a write fails, asks whether to try again or close without it. False when a
// close is asking already: this one must then be ignored.
bool saveResultsAtClose(HWND owner, ClientContext& c);
// When the window goes without a close (or after one): the same writes, without asking, unless
// the close has just made them.
void saveResultsAtExit(ClientContext& c);

} // namespace mirabo
