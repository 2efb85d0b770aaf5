// The entry point: OLE and the common controls, the main window, the message loop.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include "app/main_window.h"
#include "app/single_instance.h"
#include "resource.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Before anything is read or written: a second copy would later write its own stale Record.bin
  // over the results of the first.
  mirabo::CInstanceLock folderLock;
  if (!folderLock.first()) {
    if (HWND running = mirabo::findRunningInstance(folderLock)) mirabo::bringForward(running);
    if (!folderLock.first()) return 0;
  }
  OleInitialize(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof(controls),
                                ICC_HOTKEY_CLASS | ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);

  mirabo::registerMainWindowClass(instance);
  HWND window = mirabo::createMainWindow(instance);
  HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));

  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!TranslateAcceleratorW(window, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  OleUninitialize();
  return static_cast<int>(message.wParam);
}
