/*
 * Exports whole record stores to a real file beside the test program and compares the result byte
 * for byte. The record count in the stats decides how many slots are written, and a result that
 * cannot be formatted is skipped while the others keep their numbers. A file that cannot be
 * created is reported as a failure.
 */
#include "records/csv_export.h"

#include <cmath>

#include <gtest/gtest.h>

#include "shell/paths.h"
#include "records/dialog_script_win.h"

namespace mirabo {
namespace {

// The header in code page 932: 45 bytes.
const std::string Header = "No.,\x8b\x4c\x98\x5e\x93\xfa\x8e\x9e,\x91\xc5\x8c\xae\x90\x94,"
                           "\x91\xac\x93\x78,Time,\x83\x7e\x83\x58\x90\x94,\x90\xb3\x8a\x6d\x90\xab"
                           "\r\n";

TypingRecord workedExample() {
  TypingRecord record{};
  // The third field is the day of the week (1, Monday) and the fourth the day of the month, so
  // this is 3 May.
  record.timestamp = SystemTime{2021, 5, 1, 3, 14, 7, 9, 0};
  record.keystrokes = 1234;
  record.misses = 12;
  record.elapsedMs = 257045;
  record.speed = 1234 * 60000.0 / 257045;
  record.accuracy = 1234.0 / 1246;
  return record;
}

TEST(CsvExport, WritesHeaderInTheAnsiCodePageAndOneLinePerResult) {
  // The expected header is spelled in code page 932 bytes, so the comparison means nothing under
  // another ANSI code page.
  ASSERT_EQ(GetACP(), 932u);
  ASSERT_EQ(Header.size(), 45u);
  RecordStore store{};
  store.slots[0] = workedExample();
  store.slots[1] = workedExample();
  store.slots[1].speed = 1e300; // a foreign file's figure: that line is left out
  store.slots[2] = workedExample();
  store.slots[2].elapsedMs = 5;
  store.slots[2].accuracy = 1;
  store.slots[3] = workedExample();
  store.slots[3].speed = std::nan(""); // counts as 0, as in the native build
  SkillStats stats{};
  stats.recordCount = 4;
  std::wstring path = pathBesideExecutable(L"export.csv");
  // The old content is longer than the new export, so any of it left behind would show as a tail
  // of x.
  test::writeFile(path, std::string(500, 'x')); // replaced entirely
  ASSERT_TRUE(exportCsv(store, stats, path.c_str()));
  EXPECT_EQ(test::readFile(path),
            Header + "1,2021/05/03 14:07:09,1234,288.042950,257.045,12,99.036918\r\n"
                     "3,2021/05/03 14:07:09,1234,288.042950,0.005,12,100.000000\r\n"
                     "4,2021/05/03 14:07:09,1234,0.000000,257.045,12,99.036918\r\n");

  // The slots still hold their results; the count alone must reduce the file to its header.
  stats.recordCount = 0;
  ASSERT_TRUE(exportCsv(store, stats, path.c_str()));
  EXPECT_EQ(test::readFile(path), Header);
  DeleteFileW(path.c_str());
}

TEST(CsvExport, FileThatCannotBeCreatedIsAFailure) {
  RecordStore store{};
  SkillStats stats{};
  EXPECT_FALSE(exportCsv(store, stats, pathBesideExecutable(L"no such folder\\x.csv").c_str()));
}

} // namespace
} // namespace mirabo
