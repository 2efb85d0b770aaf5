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

ReadResult readTotals(KeyStats& totals, InputMethod method) {
  FileHandle file(CreateFileW(pathBesideExecutable(keyStatsFileNameOf(method)).c_str(),
                              GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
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
SaveResult writeTotals(const KeyStats& totals, InputMethod method) {
  const std::vector<uint8_t> image = keyStatsImage(totals);
  CFileReplacement replacement(pathBesideExecutable(keyStatsFileNameOf(method)));
  return replacement.result(replacement.write(image.data(), image.size()) && replacement.commit());
}

// A file that could not be read at start-up holds totals this session has never seen: they are
// read now and this session's runs added to them. While it stays unreadable nothing is written.
SaveResult joinUnreadFile(KeyRecords& keys, InputMethod method) {
  auto onDisk = std::make_unique<KeyStats>();
  switch (readTotals(*onDisk, method)) {
  case ReadResult::Unreadable:
    return failedResult(GetLastError());
  case ReadResult::Read:
    mergeKeyStats(*onDisk, totalsOf(keys, method));
    totalsOf(keys, method) = *onDisk;
    return savedResult();
  default:
    return savedResult();
  }
}

KeyFileState fileStateFrom(ReadResult result) {
  switch (result) {
  case ReadResult::Read:
    return KeyFileState::Loaded;
  case ReadResult::Damaged:
    return KeyFileState::Damaged;
  case ReadResult::Unreadable:
    return KeyFileState::Unreadable;
  default:
    return KeyFileState::Missing;
  }
}

void loadTotals(KeyRecords& keys, InputMethod method) {
  KeyStats& totals = totalsOf(keys, method);
  totals = KeyStats{};
  fileStateOf(keys, method) = fileStateFrom(readTotals(totals, method));
}

SaveResult saveTotals(KeyRecords& keys, InputMethod method) {
  KeyFileState& file = fileStateOf(keys, method);
  if (file == KeyFileState::Unreadable) {
    const SaveResult joined = joinUnreadFile(keys, method);
    if (!joined) return joined;
    // Joined once: the totals now hold the file's, which must not be added a second time.
    file = KeyFileState::Damaged;
  }
  const SaveResult written = writeTotals(totalsOf(keys, method), method);
  unsavedOf(keys, method) = !written;
  if (written) file = KeyFileState::Loaded;
  return written;
}

void clearTotals(KeyRecords& keys, InputMethod method) {
  totalsOf(keys, method) = KeyStats{};
  KeyFileState& file = fileStateOf(keys, method);
  if (file == KeyFileState::Loaded) {
    writeTotals(totalsOf(keys, method), method);
  } else if (file == KeyFileState::Unreadable) {
    // Totals the user has just cleared must not come back when the file can be read again.
    file =
        writeTotals(totalsOf(keys, method), method) ? KeyFileState::Loaded : KeyFileState::Damaged;
  }
}

} // namespace

const wchar_t* keyStatsFileNameOf(InputMethod method) {
  return method == InputMethod::Kana ? KanaKeyStatsFileName : KeyStatsFileName;
}

void loadKeyStats(KeyRecords& keys) {
  loadTotals(keys, InputMethod::Romaji);
  loadTotals(keys, InputMethod::Kana);
}

SaveResult saveKeyTotals(KeyRecords& keys, const wchar_t** failedFile) {
  const SaveResult romaji = saveTotals(keys, InputMethod::Romaji);
  // Kana input's file is not made for a user who never typed in kana input.
  const bool kanaToo = keys.kanaUnsaved || keys.kanaFile == KeyFileState::Loaded ||
                       keys.kanaFile == KeyFileState::Unreadable;
  const SaveResult kana = kanaToo ? saveTotals(keys, InputMethod::Kana) : savedResult();
  if (failedFile) {
    *failedFile = !romaji ? KeyStatsFileName : !kana ? KanaKeyStatsFileName : nullptr;
  }
  return !romaji ? romaji : kana;
}

SaveResult storeRunKeys(KeyRecords& keys, const TypingRun& run) {
  addRunKeys(keys, run);
  unsavedOf(keys, run.inputMethod) = true;
  return saveTotals(keys, run.inputMethod);
}

void clearKeyStats(KeyRecords& keys) {
  clearTotals(keys, InputMethod::Romaji);
  clearTotals(keys, InputMethod::Kana);
}

} // namespace mirabo
