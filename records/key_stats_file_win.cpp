#include "records/key_stats_file_win.h"

#include <windows.h>

#include <string>
#include <vector>

#include "records/key_stats_file.h"
#include "shell/file_handle.h"
#include "shell/file_replacement.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

enum class ReadResult { Missing, Read, Damaged, Unreadable };

ReadResult readTotals(KeyStats& totals) {
  FileHandle file(CreateFileW(pathBesideExecutable(KeyStatsFileName).c_str(), GENERIC_READ, 0,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid())
    return GetLastError() == ERROR_FILE_NOT_FOUND ? ReadResult::Missing : ReadResult::Unreadable;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return ReadResult::Unreadable;
  if (size.QuadPart > static_cast<LONGLONG>(KeyStatsMaxImage)) return ReadResult::Damaged;
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() &&
      !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
    return ReadResult::Unreadable;
  if (!readKeyStatsImage(totals, bytes.data(), read)) return ReadResult::Damaged;
  return ReadResult::Read;
}

// Written to a temporary file first, flushed to the disk, then moved over the old file.
SaveResult writeTotals(const KeyStats& totals) {
  const std::vector<uint8_t> image = keyStatsImage(totals);
  CFileReplacement replacement(pathBesideExecutable(KeyStatsFileName));
  return replacement.result(replacement.write(image.data(), image.size()) && replacement.commit());
}

// A file that could not be read at start-up holds totals this session has never seen: they are
// read now and this session's runs added to them. While it stays unreadable nothing is written.
SaveResult joinUnreadFile(KeyRecords& keys) {
  auto onDisk = std::make_unique<KeyStats>();
  switch (readTotals(*onDisk)) {
  case ReadResult::Unreadable:
    return failedResult(GetLastError());
  case ReadResult::Read:
    mergeKeyStats(*onDisk, keys.totals);
    keys.totals = *onDisk;
    return savedResult();
  default:
    return savedResult();
  }
}

} // namespace

void loadKeyStats(KeyRecords& keys) {
  keys.totals = KeyStats{};
  switch (readTotals(keys.totals)) {
  case ReadResult::Missing:
    keys.file = KeyFileState::Missing;
    break;
  case ReadResult::Read:
    keys.file = KeyFileState::Loaded;
    break;
  case ReadResult::Damaged:
    keys.file = KeyFileState::Damaged;
    break;
  case ReadResult::Unreadable:
    keys.file = KeyFileState::Unreadable;
    break;
  }
}

SaveResult saveKeyTotals(KeyRecords& keys) {
  if (keys.file == KeyFileState::Unreadable) {
    const SaveResult joined = joinUnreadFile(keys);
    if (!joined) return joined;
    // Joined once: the totals now hold the file's, which must not be added a second time.
    keys.file = KeyFileState::Damaged;
  }
  const SaveResult written = writeTotals(keys.totals);
  keys.unsaved = !written;
  if (written) keys.file = KeyFileState::Loaded;
  return written;
}

SaveResult storeRunKeys(KeyRecords& keys, const TypingRun& run) {
  keys.run.addTo(keys.totals, run);
  keys.unsaved = true;
  return saveKeyTotals(keys);
}

void clearKeyStats(KeyRecords& keys) {
  keys.totals = KeyStats{};
  if (keys.file == KeyFileState::Loaded) {
    writeTotals(keys.totals);
  } else if (keys.file == KeyFileState::Unreadable) {
    // Totals the user has just cleared must not come back when the file can be read again.
    keys.file = writeTotals(keys.totals) ? KeyFileState::Loaded : KeyFileState::Damaged;
  }
}

} // namespace mirabo
