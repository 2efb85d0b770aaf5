#include "app/commands.h"

#include <cwchar>

#include "app/about_box.h"
#include "app/capture.h"
#include "app/display_size.h"
#include "app/reading_fix.h"
#include "app/replay_control.h"
#include "shell/paths.h"
#include "docs/document_dialogs.h"
#include "docs/document_name.h"
#include "docs/document_records_dialog.h"
#include "prep/prepare_dialog.h"
#include "records/history_dialog.h"
#include "records/weak_keys_dialog.h"
#include "resource.h"
#include "settings/input_method_dialog.h"
#include "settings/start_key_dialog.h"
#include "shell/take_keyboard.h"
#include "drill/drill_command.h"
#include "settings/guide_spelling_dialog.h"

namespace mirabo {
namespace {

bool isPlainName(const wchar_t* fileName) {
  return isPlainFileName(reinterpret_cast<const char16_t*>(fileName));
}

void repaint(HWND mainWindow) {
  InvalidateRect(mainWindow, nullptr, TRUE);
}

// A closed dialog leaves the X focus wherever the window manager puts it (under Wine often on
// none of the program's windows): the window takes the keyboard back for the next key.
void afterDialog(HWND mainWindow) {
  repaint(mainWindow);
  keyboardBackAfterDialog(mainWindow);
}

void showLoadError(HWND mainWindow) {
  MessageBoxW(mainWindow, L"文書の読み込みエラーです。", L"エラー", MB_ICONWARNING);
}

void openDocument(HWND mainWindow) {
  DocumentSelection selection;
  selection.prompt = L"読み込む文書を選んでください。";
  runSelectDocumentDialog(mainWindow, selection);
  if (selection.cancelled) {
    afterDialog(mainWindow);
    return;
  }
  // Only files directly inside Docs are read.
  if (!isPlainName(selection.fileName)) {
    showLoadError(mainWindow);
    afterDialog(mainWindow);
    return;
  }
  PrepareRequest request;
  request.source = SourceDocument;
  request.fileName = selection.fileName;
  runPrepareDialog(mainWindow, request);
  if (request.succeeded) return;
  showLoadError(mainWindow);
  afterDialog(mainWindow);
}

bool confirmDeletion(HWND mainWindow, const wchar_t* fileName) {
  wchar_t question[MAX_PATH + 64];
  swprintf(question, std::size(question),
           L"文書(ファイル名：%ls)を削除します。\r\nよろしいですか。", fileName);
  return MessageBoxW(mainWindow, question, L"確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
         IDYES;
}

// The name comes from the listing, but it is checked again so that nothing outside Docs can
// ever be deleted.
bool deleteDocumentFile(const wchar_t* fileName) {
  if (!isPlainName(fileName)) return false;
  return DeleteFileW(documentPath(fileName).c_str()) != 0;
}

void deleteDocument(HWND mainWindow) {
  DocumentSelection selection;
  selection.prompt = L"削除する文書を選んでください。";
  runSelectDocumentDialog(mainWindow, selection);
  if (selection.cancelled) return;
  if (!confirmDeletion(mainWindow, selection.fileName)) return;
  if (deleteDocumentFile(selection.fileName)) {
    MessageBoxW(mainWindow, L"指定された文書を削除しました。", L"文書の削除", MB_ICONINFORMATION);
  } else {
    MessageBoxW(mainWindow, L"指定された文書を削除できませんでした。", L"エラー", MB_ICONWARNING);
  }
}

bool isTitleOrResult(int32_t state) {
  return state == Title || state == Result;
}

} // namespace

void handleCommand(HWND mainWindow, ClientContext& context, WPARAM wParam) {
  // The preparation dialog pumps messages while it fills the run; a command then could free
  // that run or the window under it.
  if (context.preparing) return;
  const int32_t state = context.state;
  if (const int zoom = zoomOfCommand(LOWORD(wParam))) {
    chooseZoom(mainWindow, context, zoom);
    return;
  }
  switch (LOWORD(wParam)) {
  case IDC_START_KEY_BUTTON:
  case IDM_CHANGE_START_KEY:
    if (state != Title) return;
    runStartKeyDialog(mainWindow);
    afterDialog(mainWindow);
    return;
  case IDM_INPUT_METHOD:
    // A prepared run keeps the method it was prepared with: the choice applies from the title.
    if (state != Title) return;
    runInputMethodDialog(mainWindow);
    afterDialog(mainWindow);
    return;
  case IDC_HISTORY_BUTTON:
    if (state != Title) return;
    runHistoryDialog(mainWindow);
    afterDialog(mainWindow);
    return;
  case IDM_TYPING_RECORDS:
    if (!isTitleOrResult(state)) return;
    runHistoryDialog(mainWindow);
    afterDialog(mainWindow);
    return;
  case IDM_DOCUMENT_RECORDS:
    if (!isTitleOrResult(state)) return;
    runDocumentRecordsDialog(mainWindow);
    afterDialog(mainWindow);
    return;
  case IDM_WEAK_KEYS:
    if (!isTitleOrResult(state)) return;
    runWeakKeysDialog(mainWindow);
    afterDialog(mainWindow);
    return;
  case IDM_PRACTISE_WEAK_KEYS:
    if (!isTitleOrResult(state)) return;
    runDrillCommand(mainWindow);
    // A prepared drill took the keyboard on its way to Ready; after a notice it comes back here.
    if (context.state == Ready)
      repaint(mainWindow);
    else
      afterDialog(mainWindow);
    return;
  case IDM_GUIDE_SPELLING:
    if (!isTitleOrResult(state)) return;
    runGuideSpellingDialog(mainWindow);
    afterDialog(mainWindow);
    return;
  case IDM_OPEN_DOCUMENT:
    if (state == Title) openDocument(mainWindow);
    return;
  case IDM_SAVE_DOCUMENT:
    if (state != Ready && state != Result) return;
    runSaveDocumentDialog(mainWindow);
    afterDialog(mainWindow);
    return;
  case IDM_DELETE_DOCUMENT:
    if (state != Title) return;
    deleteDocument(mainWindow);
    afterDialog(mainWindow);
    return;
  case IDM_PRACTISE_CLIPBOARD:
    if (state == Title && IsWindowEnabled(mainWindow)) prepareClipboardText(mainWindow);
    return;
  case IDM_EXIT:
    SendMessageW(mainWindow, WM_CLOSE, 0, 0);
    return;
  case IDM_VERSION:
    runAboutBox(mainWindow);
    afterDialog(mainWindow);
    return;
  case IDM_FIX_READING:
    if (state == Ready || state == Typing) fixCurrentReading(mainWindow, context);
    return;
  case IDM_GHOST:
    toggleGhost(mainWindow, context);
    return;
  default:
    return;
  }
}

} // namespace mirabo
