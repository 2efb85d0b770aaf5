/*
 * Turns a run's time into a path and moves log images between memory and disk, leaving the format
 * to runLogImage and readRunLogImage. Saving, loading and the existence test share logPath, so a
 * log is found again only by the exact time it was saved under. Pruning goes the other way: it
 * lists the folder, turns each name back into a time and asks first the records, then the document
 * named inside the log. No state is kept between calls except the folder itself.
 */
#include "replay/run_log_store_win.h"

#include <string>
#include <vector>

#include "docs/document.h"
#include "shell/file_handle.h"
#include "shell/file_replacement.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

// Copies unit for unit: wchar_t is 16 bits on Windows, so surrogate pairs come through intact.
std::wstring wide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

std::wstring logPath(const SystemTime& time) {
  return pathBesideExecutable(
      (std::wstring(RunLogFolder) + L"\\" + wide(runLogFileName(time))).c_str());
}

// The share mode is 0, so the open fails while another program has the file open. The size is
// checked against the limit before any memory is taken; an empty file gives an empty vector, not
// none.
std::optional<std::vector<uint8_t>> readFile(const std::wstring& path, size_t limit) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > limit)
    return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() &&
      (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size()))
    return std::nullopt;
  return bytes;
}

// A slot whose year is 0 holds no result and is passed over.
bool heldByRecords(const RecordStore& records, const SystemTime& time) {
  for (const TypingRecord& slot : records.slots)
    if (slot.timestamp.wYear != 0 && sameTime(slot.timestamp, time)) return true;
  return false;
}

// Whether the log's document still lists its result among the best three.
bool heldByDocument(const RunLog& log) {
  // The name is read from the log and joined to a path below, so one with a separator or colon is
  // refused. A new text has no document to ask.
  if (log.documentName.empty() || log.documentName.find_first_of(u"\\/:") != std::u16string::npos)
    return false;
  FileHandle file(CreateFileW(documentPath(wide(log.documentName).c_str()).c_str(), GENERIC_READ, 0,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  unsigned char head[sizeof(DocumentHeader)] = {};
  DWORD read = 0;
  DocumentHeader header;
  if (!file.valid() || !ReadFile(file.get(), head, sizeof head, &read, nullptr) ||
      !readDocumentHeader(head, read, header))
    return false;
  for (const DocumentBest& best : header.best)
    if (best.timestamp.wYear != 0 && sameTime(best.timestamp, log.time)) return true;
  return false;
}

} // namespace

bool saveRunLog(const SystemTime& time, const std::vector<uint8_t>& image) {
  const std::wstring folder = pathBesideExecutable(RunLogFolder);
  // The result is ignored because the folder usually exists already; if it could not be made, the
  // write below fails.
  CreateDirectoryW(folder.c_str(), nullptr);
  CFileReplacement file(logPath(time));
  return file.write(image.data(), image.size()) && file.commit();
}

std::optional<RunLog> loadRunLog(const SystemTime& time) {
  const std::optional<std::vector<uint8_t>> bytes = readFile(logPath(time), RunLogMaxBytes);
  if (!bytes) return std::nullopt;
  return readRunLogImage(bytes->data(), bytes->size());
}

bool hasRunLog(const SystemTime& time) {
  // Looks at the name alone: a damaged log answers true here and still gives none from loadRunLog.
  return GetFileAttributesW(logPath(time).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void pruneRunLogs(const RecordStore& records) {
  const std::wstring folder = pathBesideExecutable(RunLogFolder);
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"\\*.run").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  // Names are gathered first, so the search is closed before any file is opened or deleted.
  std::vector<std::wstring> names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::wstring& name : names) {
    const std::optional<SystemTime> time = runLogTimeOf(std::u16string(name.begin(), name.end()));
    // The records are asked first because that needs no file opened; a log they hold stays even
    // when its content is damaged.
    if (!time || heldByRecords(records, *time)) continue;
    const std::wstring path = folder + L"\\" + name;
    // A log that cannot be read now (another program holds it) is looked at again next time.
    const std::optional<std::vector<uint8_t>> bytes = readFile(path, RunLogMaxBytes);
    if (!bytes) continue;
    const std::optional<RunLog> log = readRunLogImage(bytes->data(), bytes->size());
    // A readable file that is no valid log names no document, so it falls through to the delete.
    if (log && heldByDocument(*log)) continue;
    DeleteFileW(path.c_str());
  }
}

} // namespace mirabo
