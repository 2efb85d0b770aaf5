#include "records/result_saves_win.h"

#include <string>

#include "records/key_stats_file_win.h"
#include "records/record_store_win.h"
#include "shell/paths.h"
#include "shell/save_failure.h"

namespace mirabo {
namespace {

constexpr wchar_t RecordFileName[] = L"Record.bin";

constexpr wchar_t RecordsNotSavedText[] = L"タイピングの記録を保存できませんでした。";
constexpr wchar_t KeysNotSavedText[] = L"苦手なキーの集計を保存できませんでした。";
constexpr wchar_t KeptText[] =
    L"結果はこのまま覚えておき、次の記録のときと終了するときにもう一度保存します。";
constexpr wchar_t LostAtCloseText[] =
    L"このまま終了すると、保存できなかった結果は失われます。\r\n"
    L"[再試行] でもう一度保存し、[キャンセル] で保存せずに終了します。";

// Adds what failed to text, the first time in this program run for each file.
void addFirstFailure(std::wstring& text, bool& told, const wchar_t* what, const wchar_t* fileName,
                     SaveResult result) {
  if (result || told) return;
  told = true;
  text += saveFailureText(what, pathBesideExecutable(fileName), result.error) + L"\r\n\r\n";
}

SaveResult saveRecordFile(ClientContext& c) {
  const SaveResult result = saveRecords(c.records, c.recordFile, RecordFileName);
  c.recordFile.unsaved = !result;
  return result;
}

// Record.bin is written at every close; the key totals when they or the history miss results,
// so that the two files never disagree about which runs they hold.
struct ExitSaves {
  SaveResult records;
  SaveResult keys;
};

ExitSaves saveBoth(ClientContext& c) {
  const bool keysToo = c.keys->unsaved || c.recordFile.unsaved;
  ExitSaves saves{saveRecordFile(c), savedResult()};
  if (keysToo) saves.keys = saveKeyTotals(*c.keys);
  return saves;
}

void addFailure(std::wstring& text, const wchar_t* what, const wchar_t* fileName,
                SaveResult result) {
  if (result) return;
  text += saveFailureText(what, pathBesideExecutable(fileName), result.error) + L"\r\n\r\n";
}

} // namespace

void saveStoredRun(HWND owner, ClientContext& c, const TypingRun& run) {
  const SaveResult records = saveRecordFile(c);
  const SaveResult keys = storeRunKeys(*c.keys, run);
  std::wstring text;
  addFirstFailure(text, c.recordFile.failureTold, RecordsNotSavedText, RecordFileName, records);
  addFirstFailure(text, c.keys->failureTold, KeysNotSavedText, KeyStatsFileName, keys);
  if (text.empty()) return;
  text += KeptText;
  // The last thing done with c: a close that arrives while the box is up may end the window.
  MessageBoxW(owner, text.c_str(), L"エラー", MB_OK | MB_ICONWARNING);
}

bool saveResultsAtClose(HWND owner, ClientContext& c) {
  // A second close while the question is up waits for its answer.
  static bool asking = false;
  if (asking) return false;
  for (;;) {
    const ExitSaves saves = saveBoth(c);
    c.recordFile.savedAtExit = true;
    if (saves.records && saves.keys) return true;
    std::wstring text;
    addFailure(text, RecordsNotSavedText, RecordFileName, saves.records);
    addFailure(text, KeysNotSavedText, KeyStatsFileName, saves.keys);
    text += LostAtCloseText;
    asking = true;
    const int answer = MessageBoxW(owner, text.c_str(), L"エラー", MB_RETRYCANCEL | MB_ICONWARNING);
    asking = false;
    if (answer != IDRETRY) return true;
  }
}

void saveResultsAtExit(ClientContext& c) {
  if (!c.recordFile.savedAtExit) saveBoth(c);
}

} // namespace mirabo
