/*
 * Runs a modal dialog that picks one of three guide styles. Opening it checks the button of the
 * stored style; OK reads the buttons back, updates the settings and the ready-made spellings in
 * the main window's ClientContext, and writes the file only when the style changed. Cancel, Esc
 * and the close box end the dialog without touching the context.
 */
#include "settings/guide_spelling_dialog.h"

#include "resource.h"
#include "settings/app_settings_win.h"
#include "settings/guide_spelling_dialog_ids.h"
#include "settings/guide_spelling_settings.h"
#include "shell/client_context.h"

namespace mirabo {
namespace {

// Indexed by the numeric value of GuideStyle when the dialog opens and cast back from the index on
// OK, so the order here must match the enumerators.
constexpr int StyleButtons[] = {IDC_GUIDE_STANDARD, IDC_GUIDE_HEPBURN, IDC_GUIDE_LEARNED};
constexpr wchar_t NotSavedText[] = L"設定を保存できませんでした。選んだ表記はこのまま使われますが、"
                                   L"次に起動したときには元に戻ります。";

void onGuideInit(HWND dialog) {
  const ClientContext* context = contextOfOwner(dialog);
  const GuideStyle style = context ? guideStyleOf(context->settings) : GuideStyle::Standard;
  const int checked = StyleButtons[static_cast<size_t>(style)];
  CheckRadioButton(dialog, IDC_GUIDE_STANDARD, IDC_GUIDE_LEARNED, checked);
  SetFocus(GetDlgItem(dialog, checked));
}

GuideStyle checkedStyle(HWND dialog) {
  for (size_t i = 0; i < std::size(StyleButtons); ++i)
    if (IsDlgButtonChecked(dialog, StyleButtons[i]) == BST_CHECKED)
      return static_cast<GuideStyle>(i);
  return GuideStyle::Standard;
}

void onGuideOk(HWND dialog) {
  ClientContext* context = contextOfOwner(dialog);
  if (!context) {
    EndDialog(dialog, 0);
    return;
  }
  const GuideStyle style = checkedStyle(dialog);
  const bool changed = style != guideStyleOf(context->settings);
  setGuideStyle(context->settings, style);
  // Replaced after the settings are updated, since the spellings are derived from the style stored
  // there; the standard style makes this null.
  context->guideSpellings = guideSpellingsFor(context->settings, programRomajiTable());
  EndDialog(dialog, 0);
  // The new style already holds in memory, so a failed write only loses it for the next start. The
  // dialog has been ended by now, which is why the message belongs to the main window.
  if (changed && !saveAppSettings(context->settings))
    MessageBoxW(GetParent(dialog), NotSavedText, L"エラー", MB_ICONWARNING);
}

// Enter is OK and Esc is キャンセル, as in the program's other dialogs.
void onGuideCommand(HWND dialog, WPARAM wParam) {
  if (LOWORD(wParam) == IDC_GUIDE_OK || LOWORD(wParam) == IDOK)
    onGuideOk(dialog);
  else if (LOWORD(wParam) == IDC_GUIDE_CANCEL || LOWORD(wParam) == IDCANCEL)
    EndDialog(dialog, 0);
}

INT_PTR CALLBACK guideSpellingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    onGuideInit(dialog);
    return FALSE; // the focus is set
  case WM_COMMAND:
    onGuideCommand(dialog, wParam);
    return TRUE;
  case WM_CLOSE:
    EndDialog(dialog, 0);
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

void runGuideSpellingDialog(HWND mainWindow) {
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_GUIDE_SPELLING), mainWindow,
                  guideSpellingDialogProc, 0);
}

} // namespace mirabo
