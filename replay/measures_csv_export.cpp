/*
 * Turns the stored results into CSV text, adding measures where a run's log can be loaded, and
 * writes it through a replacement file that is committed last.
 */
#include "replay/measures_csv_export.h"

#include <algorithm>
#include <string>
#include <vector>

#include "replay/run_log_store_win.h"
#include "replay/run_measures.h"
#include "shell/csv_file_dialog.h"
#include "shell/file_replacement.h"

namespace mirabo {
namespace {

std::vector<MeasuresRow> rowsOf(const RecordStore& records, int count) {
  std::vector<MeasuresRow> rows;
  // The clamp keeps the loop inside the slot array whatever count is passed.
  for (int slot = 0; slot < std::clamp(count, 0, RecordSlots); ++slot) {
    const TypingRecord& record = records.slots[slot];
    // A zero year marks an empty slot. Numbering follows the slots: with only slots 0 and 2
    // filled, the rows are 1 and 3.
    if (record.timestamp.wYear == 0) continue;
    std::optional<RunMeasures> measures;
    // Without a log the record still gets its row, with the measures left empty.
    if (std::optional<RunLog> log = loadRunLog(record.timestamp)) measures = measureRun(*log);
    rows.push_back({slot + 1, record, std::move(measures)});
  }
  return rows;
}

} // namespace

bool exportMeasuresCsv(const RecordStore& records, int count, const wchar_t* path) {
  const std::string text = measuresCsv(rowsOf(records, count));
  CFileReplacement file(path);
  // A failed write short-circuits, so commit is not reached.
  return file.write(text.data(), text.size()) && file.commit();
}

void runMeasuresCsvExport(HWND historyDialog, const RecordStore& records, int count) {
  wchar_t path[MAX_PATH] = {};
  if (!chooseCsvFile(historyDialog, path)) return;
  if (exportMeasuresCsv(records, count, path)) {
    MessageBoxW(historyDialog, L"詳細CSVファイルの作成が終了しました。", L"ミラボClient",
                MB_ICONINFORMATION);
  } else {
    MessageBoxW(historyDialog,
                L"詳細CSVファイルの作成に失敗しました。\r\n"
                L"指定した場所への書き込み権限がないことなどが考えられます。",
                L"エラー", MB_ICONERROR);
  }
}

} // namespace mirabo
