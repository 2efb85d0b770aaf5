/*
 * Fills in the system's Save dialog and runs it on the caller's buffer.
 */
#include "shell/csv_file_dialog.h"

#include <commdlg.h>

namespace mirabo {

bool chooseCsvFile(HWND owner, wchar_t (&path)[MAX_PATH]) {
  static const wchar_t filter[] = L"CSVファイル(*.csv)\0*.csv\0すべてのファイル(*.*)\0*.*\0";
  wchar_t title[MAX_PATH] = {};
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter;
  // The buffer's text on entry is the suggested file name, so it must be null-terminated before
  // the call.
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrFileTitle = title;
  dialog.nMaxFileTitle = MAX_PATH;
  dialog.Flags = OFN_OVERWRITEPROMPT;
  dialog.lpstrDefExt = L"csv";
  return GetSaveFileNameW(&dialog) != 0;
}

} // namespace mirabo
