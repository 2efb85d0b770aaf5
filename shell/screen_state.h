#pragma once
// The main window's screen state, set from the main window and from the dialogs that end in a
// new screen (the preparation dialog ends in Ready).
#include <windows.h>

#include <cstdint>

namespace mirabo {

struct ClientContext;

// Stores state in the context and, for the four screen states, enables or greys the eight menu
// commands to match. Buttons, timer and repaint are the callers' business.
void setScreenState(HWND window, int32_t state, ClientContext& context);

} // namespace mirabo
