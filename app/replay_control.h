#pragma once
// The main window's part in keystroke logs, replays and the ghost: what a finished run leaves
// behind, the Replay screen with its keys and timer, and the ghost of a document's best run.
#include <windows.h>

#include "engine/clock.h"
#include "replay/run_log.h"

namespace mirabo {

struct ClientContext;

// Timer 2400 moves the replay on while the Replay screen is shown.
inline constexpr UINT_PTR ReplayTimerId = 2400;
inline constexpr UINT ReplayTimerMs = 40;

// Before the first key of a run: forgets the last run's log and, for a document, loads the log
// of its best run as the ghost.
void prepareRunExtras(ClientContext& c);
// After a finished run (and its document's best three): keeps its log for the Result screen's
// R and D; when the result was stored, writes the log beside the history and removes the logs
// nothing holds any more.
void keepRunLog(ClientContext& c, const SystemTime& now, bool stored);

// Keys of the Result screen beyond Enter: R plays the run back, D shows its measures.
void onResultKey(HWND window, ClientContext& c, WPARAM character);
// Keys of the Replay screen: Esc goes back, 1, 2 and 4 set the speed.
void onReplayKey(HWND window, ClientContext& c, WPARAM character);
void onReplayTimer(HWND window, ClientContext& c);
// WM_APP_REPLAY from the history dialog.
LRESULT onReplayRequest(HWND window, ClientContext& c, WPARAM slot);

// The 設定 menu's ベストと競う: its check mark from the settings, and the toggle.
void showGhostCheck(HWND window, const ClientContext& c);
void toggleGhost(HWND window, ClientContext& c);

} // namespace mirabo
