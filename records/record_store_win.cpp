#include "records/record_store_win.h"

#include <windows.h>

#include "shell/file_handle.h"
#include "shell/paths.h"

namespace mirabo {

namespace {

HANDLE openRecordFile(const std::wstring& path, DWORD access) {
  return CreateFileW(path.c_str(), access, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Reads up to one image from the file's start; false when the read itself fails.
bool readImage(HANDLE file, RecordStore& store) {
  alignas(RecordStore) unsigned char bytes[sizeof(RecordStore)] = {};
  DWORD read = 0;
  if (!ReadFile(file, bytes, sizeof(bytes), &read, nullptr)) {
    return false;
  }
  readRecordImage(store, bytes, read);
  return true;
}

void writeImage(HANDLE file, const RecordStore& store) {
  DWORD written = 0;
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  WriteFile(file, &store, sizeof(store), &written, nullptr);
}

// A file that could not be read at start-up holds a history this session has never seen: read
// it now under the same handle that writes, and write it back with this session's results added.
// While it stays locked nothing is written, so the history is never replaced by an empty one.
void mergeIntoFile(const RecordStore& store, const std::wstring& path) {
  FileHandle file(openRecordFile(path, GENERIC_READ | GENERIC_WRITE));
  if (!file.valid()) {
    return;
  }
  RecordStore onDisk{};
  if (!readImage(file.get(), onDisk)) {
    return;
  }
  RecordStore merged = mergeRecordImages(onDisk, store);
  writeImage(file.get(), merged);
}

} // namespace

void loadRecords(RecordStore& store, SkillStats& stats, RecordFileState& file) {
  readRecordImage(store, nullptr, 0);
  FileHandle handle(openRecordFile(pathBesideExecutable(L"Record.bin"), GENERIC_READ));
  file.contentsKnown = handle.valid() && readImage(handle.get(), store);
  if (!file.contentsKnown) {
    readRecordImage(store, nullptr, 0);
  }
  computeStats(store, stats);
}

void saveRecords(const RecordStore& store, RecordFileState& file, const wchar_t* fileName) {
  std::wstring path = pathBesideExecutable(fileName);
  if (!file.contentsKnown) {
    mergeIntoFile(store, path);
    return;
  }
  FileHandle handle(openRecordFile(path, GENERIC_WRITE));
  if (handle.valid()) {
    writeImage(handle.get(), store);
  }
}

} // namespace mirabo
