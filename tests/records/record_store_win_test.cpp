#include "records/record_store_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/paths.h"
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

} // namespace
} // namespace mirabo
