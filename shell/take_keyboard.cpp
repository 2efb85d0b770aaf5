#include "shell/take_keyboard.h"

namespace mirabo {
namespace {

bool runsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Asks for the user's attention where the window could not take the keyboard itself.
void flash(HWND window) {
  FLASHWINFO info{sizeof info, window, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
  FlashWindowEx(&info);
}

// Serves the thread's messages, as the main loop would, until they have stopped coming for a
// moment (or for at most a bound): the window manager's answers to a hide and show, and another
// program's to the focus it lost, arrive as messages.
void settle() {
  constexpr DWORD QuietMs = 60;
  constexpr DWORD LongestMs = 400;
  const DWORD start = GetTickCount();
  DWORD quietSince = start;
  while (GetTickCount() - quietSince < QuietMs && GetTickCount() - start < LongestMs) {
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
      quietSince = GetTickCount();
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, QuietMs, QS_ALLINPUT);
    }
  }
}

} // namespace

// The user typed the start key (or dropped text, or chose a document) and types next: the
// window comes out of the task bar and takes the keyboard. Windows lets a program that has just
// received its hot key or the user's input take the foreground. Under Wine with a window
// manager, SetForegroundWindow changes only Wine's own idea of the foreground while the X focus
// stays with the program that was in front, and the next key is lost; a window that is mapped
// anew is given the focus by the window manager, so there it is hidden and shown again first
// (even when it had the keyboard before the dialog: the window manager need not give it back).
void takeKeyboard(HWND window) {
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  if (runsUnderWine()) {
    ShowWindow(window, SW_HIDE);
    ShowWindow(window, SW_SHOW);
    // The program in front takes the foreground back in Wine when the window manager moves the
    // focus to it for the moment the window is hidden; that must not be the last word.
    settle();
  }
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(window);
  if (GetForegroundWindow() != window) flash(window);
}

} // namespace mirabo
