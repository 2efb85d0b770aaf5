#pragma once
// The main window's WM_COMMAND handling: menu commands, accelerators, the title-screen buttons.
#include <windows.h>

#include "shell/client_context.h"

namespace mirabo {

void handleCommand(HWND mainWindow, ClientContext& context, WPARAM wParam);

} // namespace mirabo
