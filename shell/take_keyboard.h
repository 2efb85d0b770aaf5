#pragma once
// The window comes to the front and takes the keyboard, out of the task bar if minimized: after
// the start key's preparation, and when a second copy of the program was started.
#include <windows.h>

namespace mirabo {

void takeKeyboard(HWND window);

} // namespace mirabo
