/*
 * Writes the stored results to a CSV file and tells the user how it went. The path comes from the
 * Save dialog; exportCsv then creates the file, writes the converted header and appends the line
 * csvLine makes for each slot, from slot 0 upwards.
 */
#include "records/csv_export.h"

#include <algorithm>
#include <optional>
#include <string>

#include "shell/csv_file_dialog.h"
#include "shell/file_handle.h"
#include "records/csv_format.h"

namespace mirabo {
namespace {

void write(const FileHandle& file, const char* bytes, size_t size) {
  DWORD written = 0;
  WriteFile(file.get(), bytes, static_cast<DWORD>(size), &written, nullptr);
}

void writeHeader(const FileHandle& file) {
  char buffer[CsvLineBufferSize] = {};
  // The length -1 converts the terminating null as well, so the text is measured again below to
  // keep that null out of the file.
  int size = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(CsvHeader), -1, buffer,
                                 sizeof buffer, nullptr, nullptr);
  if (size <= 0) return;
  write(file, buffer, std::char_traits<char>::length(buffer));
}

} // namespace

bool exportCsv(const RecordStore& store, const SkillStats& stats, const wchar_t* path) {
  // CREATE_ALWAYS empties an existing file, and share mode 0 keeps other programs from opening it
  // meanwhile.
  FileHandle file(
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  writeHeader(file);
  // Keeps the loop within the slot array whatever count the statistics hold.
  int count = std::clamp(stats.recordCount, 0, RecordSlots);
  for (int slot = 0; slot < count; ++slot) {
    // A foreign file's absurd figures would not fit a line; that result is left out whole.
    if (std::optional<std::string> line = csvLine(slot + 1, store.slots[slot]))
      write(file, line->data(), line->size());
  }
  return true;
}

void runCsvExport(HWND historyDialog, const RecordStore& store, const SkillStats& stats) {
  wchar_t path[MAX_PATH] = {};
  if (!chooseCsvFile(historyDialog, path)) return;
  if (exportCsv(store, stats, path)) {
    MessageBoxW(historyDialog, L"CSVファイルの作成が終了しました。", L"ミラボClient",
                MB_ICONINFORMATION);
  } else {
    MessageBoxW(historyDialog,
                L"CSVファイルの作成に失敗しました。\r\n"
                L"指定した場所への書き込み権限がないことなどが考えられます。",
                L"エラー", MB_ICONERROR);
  }
}

} // namespace mirabo
