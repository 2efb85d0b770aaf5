#include "records/record_store_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/paths.h"
#include "tests/shell/full_volume_win.h"
#include "tests/shell/temporary_files_win.h"
#include "tests/records/record_test_support.h"

namespace mirabo {
namespace {

using recordtest::recordOf;
using recordtest::storeOf;

std::wstring recordPath() {
  return pathBesideExecutable(L"Record.bin");
}

bool fileExists() {
  return GetFileAttributesW(recordPath().c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<unsigned char> fileBytes() {
  HANDLE h = CreateFileW(recordPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  std::vector<unsigned char> bytes;
  if (h == INVALID_HANDLE_VALUE) {
    return bytes;
  }
  bytes.resize(GetFileSize(h, nullptr));
  DWORD read = 0;
  if (!bytes.empty()) {
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  }
  CloseHandle(h);
  return bytes;
}

void writeFile(const void* bytes, size_t size) {
  HANDLE h =
      CreateFileW(recordPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, bytes, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(h);
}

RunTotals totalsOf(int32_t keystrokes) {
  RunTotals t;
  t.keystrokes = keystrokes;
  t.speed = 280;
  t.accuracy = 0.95;
  t.elapsedMs = 50000;
  return t;
}

int recordCountIn(const std::vector<unsigned char>& bytes) {
  RecordStore store;
  readRecordImage(store, bytes.data(), bytes.size());
  SkillStats stats{};
  computeStats(store, stats);
  return stats.recordCount;
}

class RecordFile : public ::testing::Test {
protected:
  void SetUp() override { DeleteFileW(recordPath().c_str()); }
  void TearDown() override {
    if (lock != INVALID_HANDLE_VALUE) {
      CloseHandle(lock);
    }
    DeleteFileW(recordPath().c_str());
  }
  // Another program holding the file open without sharing.
  void holdFile() {
    lock = CreateFileW(recordPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                       OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  }
  void releaseFile() {
    CloseHandle(lock);
    lock = INVALID_HANDLE_VALUE;
  }

  RecordStore store{};
  SkillStats stats{};
  RecordFileState file;
  HANDLE lock = INVALID_HANDLE_VALUE;
};

TEST_F(RecordFile, MissingFileIsCreatedEmptyAndWrittenWholeAtTheFirstSave) {
  ASSERT_FALSE(fileExists());
  loadRecords(store, stats, file);
  EXPECT_TRUE(fileExists());
  EXPECT_EQ(fileBytes().size(), 0u);
  EXPECT_TRUE(file.contentsKnown);
  EXPECT_EQ(store.startKeyCode, 0x72u);
  EXPECT_EQ(std::u16string(store.startKeyText), u"Ctrl + F3");
  EXPECT_EQ(stats.recordCount, 0);

  saveRecords(store, file, L"Record.bin");
  std::vector<unsigned char> bytes = fileBytes();
  ASSERT_EQ(bytes.size(), sizeof(RecordStore));
  EXPECT_EQ(std::memcmp(bytes.data(), &store, sizeof(store)), 0);
}

TEST_F(RecordFile, SaveOverwritesFromTheStartWithoutTruncating) {
  struct Case {
    const char* name;
    size_t existing;
    size_t after;
  } cases[] = {{"208 bytes grow", 208, 5008}, {"a longer file keeps its tail", 6000, 6000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> old(c.existing, 0x5A);
    std::memset(old.data(), 0, 208);
    old[0] = 0x41;
    writeFile(old.data(), old.size());
    loadRecords(store, stats, file);
    EXPECT_EQ(store.startKeyCode, 0x41u);
    ASSERT_TRUE(appendRecord(store, stats, true, totalsOf(150), recordtest::timeOf(2026)));
    saveRecords(store, file, L"Record.bin");
    std::vector<unsigned char> bytes = fileBytes();
    ASSERT_EQ(bytes.size(), c.after);
    EXPECT_EQ(std::memcmp(bytes.data(), &store, sizeof(store)), 0);
    for (size_t i = sizeof(RecordStore); i < bytes.size(); ++i) {
      ASSERT_EQ(bytes[i], 0x5A) << i;
    }
  }
}

TEST_F(RecordFile, AHistoryHeldByAnotherProgramIsNeverReplaced) {
  RecordStore history =
      storeOf({recordOf(100, 100, 1, 1), recordOf(110, 110, 1, 2), recordOf(120, 120, 1, 3)});
  history.startKeyCode = 0x41;
  writeFile(&history, sizeof(history));
  holdFile();

  loadRecords(store, stats, file);
  EXPECT_FALSE(file.contentsKnown);
  EXPECT_EQ(stats.recordCount, 0);
  ASSERT_TRUE(appendRecord(store, stats, true, totalsOf(300), recordtest::timeOf(2027)));
  saveRecords(store, file, L"Record.bin");
  releaseFile();
  std::vector<unsigned char> bytes = fileBytes();
  ASSERT_EQ(bytes.size(), sizeof(history));
  EXPECT_EQ(std::memcmp(bytes.data(), &history, sizeof(history)), 0) << "skipped while locked";

  saveRecords(store, file, L"Record.bin");
  saveRecords(store, file, L"Record.bin"); // a second save adds nothing twice
  bytes = fileBytes();
  EXPECT_EQ(recordCountIn(bytes), 4);
  RecordStore merged;
  readRecordImage(merged, bytes.data(), bytes.size());
  EXPECT_EQ(merged.slots[0].keystrokes, 100);
  EXPECT_EQ(merged.slots[3].keystrokes, 300);
  EXPECT_EQ(merged.startKeyCode, 0x41u);
}

TEST_F(RecordFile, SaveWhileLockedLeavesTheFileAlone) {
  loadRecords(store, stats, file);
  ASSERT_TRUE(file.contentsKnown);
  holdFile();
  ASSERT_TRUE(appendRecord(store, stats, true, totalsOf(300), recordtest::timeOf(2027)));
  saveRecords(store, file, L"Record.bin");
  releaseFile();
  EXPECT_EQ(fileBytes().size(), 0u);
  saveRecords(store, file, L"Record.bin"); // the next save tries again
  EXPECT_EQ(recordCountIn(fileBytes()), 1);
}

// The new file is written beside the old one and moved into place: no temporary file is left
// behind, whether the save succeeded or was skipped.
std::vector<std::wstring> temporaryFiles() {
  return filesMatching(pathBesideExecutable(L"mrb*.tmp"));
}

TEST_F(RecordFile, SavingLeavesNoTemporaryFile) {
  loadRecords(store, stats, file);
  ASSERT_TRUE(appendRecord(store, stats, true, totalsOf(300), recordtest::timeOf(2027)));
  EXPECT_TRUE(saveRecords(store, file, L"Record.bin"));
  holdFile();
  EXPECT_FALSE(saveRecords(store, file, L"Record.bin"));
  releaseFile();
  EXPECT_TRUE(temporaryFiles().empty());
  EXPECT_EQ(recordCountIn(fileBytes()), 1);
}

bool writable(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// A Record.bin that cannot be replaced keeps the old file and says why; the results stay in
// memory and the next save, once the file can be written, holds them all.
TEST_F(RecordFile, ASaveThatCannotReplaceTheFileSaysWhy) {
  struct Case {
    const char* name;
    void (*block)();
    void (*unblock)();
  };
  const Case cases[] = {
      {"a folder in its place",
       [] {
         DeleteFileW(recordPath().c_str());
         CreateDirectoryW(recordPath().c_str(), nullptr);
       },
       [] { RemoveDirectoryW(recordPath().c_str()); }},
      {"read-only", [] { SetFileAttributesW(recordPath().c_str(), FILE_ATTRIBUTE_READONLY); },
       [] { SetFileAttributesW(recordPath().c_str(), FILE_ATTRIBUTE_NORMAL); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordStore memory{};
    RecordFileState state;
    SkillStats skill{};
    writeFile(&memory, sizeof memory);
    loadRecords(memory, skill, state);
    c.block();
    if (writable(recordPath())) {
      // Under Wine run as root the read-only attribute does not keep anyone out.
      c.unblock();
      continue;
    }
    for (int run = 0; run < 2; ++run) {
      ASSERT_TRUE(appendRecord(memory, skill, true, totalsOf(300 + run), recordtest::timeOf(2027)));
      const SaveResult saved = saveRecords(memory, state, L"Record.bin");
      EXPECT_FALSE(saved);
      EXPECT_EQ(saved.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_TRUE(temporaryFiles().empty());
    c.unblock();
    EXPECT_TRUE(saveRecords(memory, state, L"Record.bin"));
    EXPECT_EQ(recordCountIn(fileBytes()), 2);
  }
}

// Clearing while the file could not be read: the file's results are cleared at the first save
// that can read it, so they do not come back at the next start; its start key stays.
TEST_F(RecordFile, ClearingAnUnreadHistoryClearsTheFileOnceItCanBeRead) {
  RecordStore history = storeOf({recordOf(100, 100, 1, 1), recordOf(110, 110, 1, 2)});
  history.startKeyCode = 0x41;
  writeFile(&history, sizeof(history));
  holdFile();
  loadRecords(store, stats, file);
  ASSERT_FALSE(file.contentsKnown);

  std::memset(store.slots, 0, sizeof store.slots); // the user answered Yes
  file.clearedUnread = true;
  const SaveResult held = saveRecords(store, file, L"Record.bin");
  EXPECT_FALSE(held) << "still held: the user is told";
  EXPECT_EQ(held.error, static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << "and why";
  releaseFile();
  EXPECT_EQ(recordCountIn(fileBytes()), 2) << "nothing written while held";

  ASSERT_TRUE(appendRecord(store, stats, true, totalsOf(300), recordtest::timeOf(2027)));
  EXPECT_TRUE(saveRecords(store, file, L"Record.bin"));
  EXPECT_FALSE(file.clearedUnread);
  EXPECT_TRUE(saveRecords(store, file, L"Record.bin")); // later saves merge as before
  std::vector<unsigned char> bytes = fileBytes();
  EXPECT_EQ(recordCountIn(bytes), 1) << "only the result typed after the clear";
  RecordStore onDisk;
  readRecordImage(onDisk, bytes.data(), bytes.size());
  EXPECT_EQ(onDisk.slots[0].keystrokes, 300);
  EXPECT_EQ(onDisk.startKeyCode, 0x41u);

  // At the next start the file is read: the cleared history stays cleared.
  RecordStore next{};
  RecordFileState nextFile;
  loadRecords(next, stats, nextFile);
  EXPECT_EQ(stats.recordCount, 1);
}

// Run on a small volume (the full-disk scenario mounts one): a save that cannot be written
// whole leaves the old Record.bin exactly as it was.
TEST_F(RecordFile, AFullDiskLeavesTheOldFileWhole) {
  if (freeBytesBesideExecutable() > (8u << 20)) GTEST_SKIP() << "needs a small volume";
  // A file of only its start key: writing the whole image needs room it does not have.
  std::vector<unsigned char> old(208, 0);
  old[0] = 0x41;
  writeFile(old.data(), old.size());
  loadRecords(store, stats, file);
  ASSERT_TRUE(appendRecord(store, stats, true, totalsOf(300), recordtest::timeOf(2027)));
  const std::wstring filler = pathBesideExecutable(L"filler.bin");
  ASSERT_TRUE(fillVolume(filler));
  const SaveResult full = saveRecords(store, file, L"Record.bin");
  EXPECT_FALSE(full);
  EXPECT_EQ(full.error, static_cast<DWORD>(ERROR_DISK_FULL));
  DeleteFileW(filler.c_str());
  EXPECT_EQ(fileBytes(), old);
  EXPECT_TRUE(temporaryFiles().empty());
  EXPECT_TRUE(saveRecords(store, file, L"Record.bin")) << "with room again the save succeeds";
  EXPECT_EQ(recordCountIn(fileBytes()), 1);
}

} // namespace
} // namespace mirabo
