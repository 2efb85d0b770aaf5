#pragma once
// The size the main window is drawn at: its monitor's DPI times the zoom the user chose in the
// 設定 menu (kept in Settings.txt). A change of either rebuilds the canvas at the new scale.
#include <windows.h>

#include "shell/client_context.h"

namespace mirabo {

// The scale at start-up, before the canvas is built: the window's DPI and the zoom of the
// settings.
void takeDisplayScale(HWND window, ClientContext& context);
// Sizes the window for its canvas (keeping its top-left corner, or taking the suggested
// rectangle) and lays out the title buttons; marks the zoom in the menu.
void fitWindowToScale(HWND window, ClientContext& context, const RECT* suggested);
// WM_DPICHANGED: the canvas at the new DPI, in the rectangle the system suggests.
void changeWindowDpi(HWND window, ClientContext& context, int dpi, const RECT* suggested);

// The zoom a menu command chooses, or 0 for another command.
int zoomOfCommand(UINT command);
// The user chose a zoom: it is shown at once and kept in Settings.txt.
void chooseZoom(HWND window, ClientContext& context, int zoomPercent);

} // namespace mirabo
