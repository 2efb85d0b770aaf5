#pragma once
#include <windows.h>

namespace mirabo {

// Sent by the drop target to the main window after a drop.
inline constexpr UINT WM_APP_TEXTDROPPED = WM_APP + 1;
// Sent by the preparation dialog to itself: the whole preparation runs inside its handling.
inline constexpr UINT WM_APP_PREPARE = WM_APP + 2;
// Posted to the main window by a second copy started from the same folder, before it ends.
inline constexpr UINT WM_APP_BRINGFORWARD = WM_APP + 3;
// Posted to the main window by the history dialog as it closes: play back the result in slot
// wParam (from 0).
inline constexpr UINT WM_APP_REPLAY = WM_APP + 2400;

} // namespace mirabo
