#pragma once
// The window comes to the front and takes the keyboard, out of the task bar if minimized: after
// the start key's preparation, after every dialog of the program, and when a second copy of
// the program was started.
#include <windows.h>

namespace mirabo {

void takeKeyboard(HWND window);

// The same once one of the program's dialogs or messages has closed over the window.
void keyboardBackAfterDialog(HWND window);

// A click on the window (client area or caption) always gives it the keyboard, even where Wine
// already counts it as focused while the X focus is elsewhere.
void keyboardOnClick(HWND window);

} // namespace mirabo
