/*
 * Runs a modal dialog with two radio buttons, romaji and kana. Opening it checks the button for
 * the stored method; OK compares the chosen one with the settings in the main window's
 * ClientContext and, if it differs, stores it there and writes the file.
 */
#include "settings/input_method_dialog.h"

#include "resource.h"
#include "settings/app_settings_win.h"
#include "settings/input_method_dialog_ids.h"
#include "settings/input_method_setting.h"
#include "shell/client_context.h"

namespace mirabo {
namespace {

constexpr wchar_t NotSavedText[] =
    L"設定を保存できませんでした。選んだ入力方式は、プログラムを終了するまで使われます。";

void onInit(HWND dialog) {
  const ClientContext* context = contextOfOwner(dialog);
  // Without a context the dialog still opens, with romaji checked.
  const bool kana = context && inputMethodSetting(context->settings) == InputMethod::Kana;
  const int checked = kana ? IDC_INPUT_METHOD_KANA : IDC_INPUT_METHOD_ROMAJI;
  CheckRadioButton(dialog, IDC_INPUT_METHOD_ROMAJI, IDC_INPUT_METHOD_KANA, checked);
  SetFocus(GetDlgItem(dialog, checked));
}

// A choice that did not change leaves the file alone; a new one is written at once.
void onOk(HWND dialog) {
  ClientContext* context = contextOfOwner(dialog);
  // Only a checked kana button selects kana; every other state of the buttons counts as romaji.
  const InputMethod chosen = IsDlgButtonChecked(dialog, IDC_INPUT_METHOD_KANA) == BST_CHECKED
                                 ? InputMethod::Kana
                                 : InputMethod::Romaji;
  if (context && inputMethodSetting(context->settings) != chosen) {
    // Set before the save, so the choice applies to this session even when the write fails.
    setInputMethodSetting(context->settings, chosen);
    if (!saveAppSettings(context->settings))
      MessageBoxW(dialog, NotSavedText, L"エラー", MB_ICONWARNING);
  }
  EndDialog(dialog, IDOK);
}

void onCommand(HWND dialog, WPARAM wParam) {
  switch (LOWORD(wParam)) {
  case IDC_INPUT_METHOD_OK:
    onOk(dialog);
    return;
  // Esc reaches a dialog procedure as IDCANCEL, so it shares the path of the cancel button.
  case IDC_INPUT_METHOD_CANCEL:
  case IDCANCEL:
    EndDialog(dialog, IDCANCEL);
    return;
  default:
    return;
  }
}

INT_PTR CALLBACK inputMethodDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    onInit(dialog);
    return FALSE; // the focus is set
  case WM_COMMAND:
    onCommand(dialog, wParam);
    return TRUE;
  case WM_CLOSE:
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

// The window given here becomes the dialog's owner, and the handlers look up the context on that
// owner. It must therefore be the main window that carries the context property.
void runInputMethodDialog(HWND mainWindow) {
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INPUT_METHOD), mainWindow,
                  inputMethodDialogProc, 0);
}

} // namespace mirabo
