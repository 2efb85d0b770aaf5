#include "records/record_store_win.h"

#include <windows.h>

#include <cstring>

#include "shell/file_handle.h"
#include "shell/file_replacement.h"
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

// The bytes after the image, copied into the replacement: a longer file keeps them.
bool copyRest(HANDLE file, CFileReplacement& replacement) {
  unsigned char buffer[1 << 16];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) return false;
    if (read == 0) return true;
    if (!replacement.write(buffer, read)) return false;
  }
}

// Writes the file anew beside the old one and moves it into place, so that a crash, a power
// loss or a full disk never leaves a torn or short Record.bin. The old file is read under a
// handle without sharing first: one that another program holds open is never replaced. A
// missing file is created. merge decides the image from what the file holds.
template <typename Merge> SaveResult replaceRecordFile(const std::wstring& path, Merge merge) {
  FileHandle file(openRecordFile(path, GENERIC_READ));
  if (!file.valid()) {
    return failedResult(GetLastError());
  }
  RecordStore onDisk{};
  if (!readImage(file.get(), onDisk)) {
    return failedResult(GetLastError());
  }
  const RecordStore image = merge(onDisk);
  CFileReplacement replacement(path);
  if (!replacement.write(&image, sizeof image)) {
    return replacement.result(false);
  }
  if (!copyRest(file.get(), replacement)) {
    return replacement.error() != ERROR_SUCCESS ? replacement.result(false)
                                                : failedResult(GetLastError());
  }
  file.close();
  return replacement.result(replacement.commit());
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

SaveResult saveRecords(const RecordStore& store, RecordFileState& file, const wchar_t* fileName) {
  const std::wstring path = pathBesideExecutable(fileName);
  if (file.contentsKnown) {
    return replaceRecordFile(path, [&](const RecordStore&) { return store; });
  }
  // A file that could not be read at start-up holds a history this session has never seen: it
  // is read now and written back with this session's results added (or, after the user cleared
  // the history, with the file's results cleared first). While it stays locked nothing is
  // written, so the history is never replaced by an empty one.
  const bool clearing = file.clearedUnread;
  const SaveResult saved = replaceRecordFile(path, [&](RecordStore onDisk) {
    if (clearing) std::memset(onDisk.slots, 0, sizeof onDisk.slots);
    return mergeRecordImages(onDisk, store);
  });
  if (saved) file.clearedUnread = false;
  return saved;
}

} // namespace mirabo
