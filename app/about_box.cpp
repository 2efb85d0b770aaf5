/*
 * Runs a modal box over the main window from a dialog template; its procedure ends it on either a
 * command or a close message, and the result is not read.
 */
#include "app/about_box.h"

#include "app/about_box_ids.h"
#include "resource.h"

namespace mirabo {
namespace {

// OK, Esc's cancel command and the close box close the box.
void onAboutCommand(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  // Esc arrives with a zero high word, which equals BN_CLICKED, so one test fits both.
  if ((id == IDC_ABOUT_OK || id == IDCANCEL) && HIWORD(wParam) == BN_CLICKED) EndDialog(dialog, 0);
}

INT_PTR CALLBACK aboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    return TRUE;
  case WM_COMMAND:
    onAboutCommand(dialog, wParam);
    return TRUE;
  case WM_CLOSE:
    EndDialog(dialog, 0);
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

void runAboutBox(HWND mainWindow) {
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT), mainWindow, aboutBoxProc,
                  0);
}

} // namespace mirabo
