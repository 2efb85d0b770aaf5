/*
 * Tests saving, loading and pruning run logs with real files beside the test executable. Each test
 * starts and ends with clearAll, because the folders are shared by the tests and leftovers would
 * change the listings they compare. Logs differ in the minute of their time, which gives each its
 * own file name. Damaged files are written directly, past saveRunLog. Tests using these folders
 * must not run at the same time.
 */
#include "replay/run_log_store_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "docs/document.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

std::wstring runsPath(const std::wstring& name) {
  return pathBesideExecutable((std::wstring(RunLogFolder) + L"\\" + name).c_str());
}

// Copying unit by unit is enough because wchar_t is a 16-bit UTF-16 unit on Windows.
std::wstring wide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

void writeFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  // CREATE_ALWAYS empties an existing file, so a test can replace a saved log with a damaged one.
  // The folder has to exist already.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

// The names in Runs, sorted.
std::vector<std::wstring> runFiles() {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(runsPath(L"*").c_str(), &found);
  // A folder that does not exist yet gives an empty list, which clearAll relies on before the
  // first save.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // Also leaves out the "." and ".." entries.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The search promises no order, and the tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

SystemTime at(uint16_t minute) {
  return {2026, 12, 6, 26, 5, minute, 0, 0};
}

RunLog logAt(uint16_t minute, std::u16string document = u"") {
  RunLog log;
  log.time = at(minute);
  log.documentName = std::move(document);
  log.lines.push_back({u"かき", u"かき"});
  log.keys = {{0, u'k', true}, {120, u'a', true}};
  return log;
}

class RunLogStore : public ::testing::Test {
protected:
  void SetUp() override { clearAll(); }
  void TearDown() override { clearAll(); }
  // Files go first, since RemoveDirectoryW fails on a folder that is not empty. Results are
  // ignored because the files and folders are often absent. Running it in SetUp too clears what an
  // aborted test left.
  static void clearAll() {
    for (const std::wstring& name : runFiles()) DeleteFileW(runsPath(name).c_str());
    RemoveDirectoryW(pathBesideExecutable(RunLogFolder).c_str());
    DeleteFileW(documentPath(L"Doc9.bin").c_str());
    RemoveDirectoryW(pathBesideExecutable(L"Docs").c_str());
  }
  static void save(const RunLog& log) { ASSERT_TRUE(saveRunLog(log.time, runLogImage(log))); }
};

TEST_F(RunLogStore, WrittenWholeAndReadBack) {
  save(logAt(1, u"Doc1.bin"));
  // Only the log itself: the replacement's temporary file is gone.
  EXPECT_EQ(runFiles(), std::vector<std::wstring>{L"20261226-050100-000.run"});
  const std::optional<RunLog> back = loadRunLog(at(1));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->documentName, u"Doc1.bin");
  ASSERT_EQ(back->keys.size(), 2u);
  EXPECT_EQ(back->keys[1].ms, 120u);
  EXPECT_TRUE(hasRunLog(at(1)));
  EXPECT_FALSE(hasRunLog(at(2)));
  EXPECT_FALSE(loadRunLog(at(2)));
}

TEST_F(RunLogStore, ADamagedLogIsIgnored) {
  // Saving first creates the folder that writeFile needs and puts a good log under the name that
  // is then overwritten.
  save(logAt(1));
  std::vector<uint8_t> image = runLogImage(logAt(1));
  image.pop_back();
  writeFile(runsPath(wide(runLogFileName(at(1)))), image);
  EXPECT_FALSE(loadRunLog(at(1)));
  writeFile(runsPath(wide(runLogFileName(at(1)))), {});
  EXPECT_FALSE(loadRunLog(at(1)));
}

TEST_F(RunLogStore, PruningKeepsWhatTheHistoryOrADocumentsBestThreeHold) {
  // 1: in Record.bin. 2: dropped from it, but its document lists it among the best three.
  // 3: dropped, its document no longer lists it. 4: dropped, typed from a new text.
  // 5: dropped, its document is gone. 6: a damaged log of no result. Other names stay.
  save(logAt(1));
  save(logAt(2, u"Doc9.bin"));
  save(logAt(3, u"Doc9.bin"));
  save(logAt(4));
  save(logAt(5, u"Doc5.bin"));
  writeFile(runsPath(wide(runLogFileName(at(6)))), {1, 2, 3});
  writeFile(runsPath(L"notes.txt"), {1});
  writeFile(runsPath(L"mine.run"), {1});

  CreateDirectoryW(pathBesideExecutable(L"Docs").c_str(), nullptr);
  DocumentHeader header = makeDocumentHeader(u"九", 1);
  // Only the log of minute 2 is among the best of Doc9.bin. The log of minute 3 names the same
  // document but is not listed there, so it has to go.
  header.best[0] = documentBestOf({100, 0, 60000, 100.0, 1.0}, at(2));
  // The document file is the bare header, which is enough for pruning to find the best list.
  const auto* head = reinterpret_cast<const uint8_t*>(&header);
  writeFile(documentPath(L"Doc9.bin"), std::vector<uint8_t>(head, head + sizeof header));

  RecordStore records{};
  records.slots[0].timestamp = at(1);
  records.slots[1].timestamp = at(7); // a result whose log was never written
  // Deletion needs a name that reads as a log's time: the damaged file of minute 6 has one and
  // goes, while mine.run has the extension but no time and stays.
  pruneRunLogs(records);
  EXPECT_EQ(runFiles(),
            (std::vector<std::wstring>{L"20261226-050100-000.run", L"20261226-050200-000.run",
                                       L"mine.run", L"notes.txt"}));
}

} // namespace
} // namespace mirabo
