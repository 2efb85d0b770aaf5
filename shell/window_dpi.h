#pragma once
// The DPI a window is shown at, and window sizes for it. The per-monitor functions exist from
// Windows 10 on only; on older systems (and where they fail) the system's one DPI serves.
#include <windows.h>

// Sent from Windows 10 on when the window moves to a monitor of another scale; the headers
// declare it only for newer targets than ours.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace mirabo {

// The window's DPI: that of its monitor under per-monitor awareness, else the system's.
int windowDpi(HWND window);
// A line width or small distance given at 96 DPI, at the window's DPI (at least 1).
int dpiScaled(HWND window, int pixels);
// The window rectangle around a client area of that size, with a menu bar, at that DPI.
RECT windowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

} // namespace mirabo
