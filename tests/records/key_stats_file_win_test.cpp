/*
 * Exercises loading, storing, clearing and saving of the key totals against a real file beside the
 * executable. A KeyRecords object stands for one program session: loading sets its file state,
 * each stored run adds five keys, and the tests then read the file back on their own to compare.
 * Since the tests share a single path, the fixture empties it before and after each one, and they
 * cannot run side by side in the same folder. Held handles, a folder in the file's place and a
 * filled volume provoke the failures.
 */
#include "records/key_stats_file_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "records/key_stats_file.h"
#include "shell/paths.h"
#include "tests/shell/full_volume_win.h"

namespace mirabo {
namespace {

std::wstring keyPath() {
  return pathBesideExecutable(KeyStatsFileName);
}

// True for a folder as well as for a file.
bool exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The replacement's temporary files are named mrb*.tmp beside the target.
bool temporaryFileLeft() {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(pathBesideExecutable(L"mrb*.tmp").c_str(), &found);
  // No match is reported as INVALID_HANDLE_VALUE; a search handle that was obtained is released
  // with FindClose, not CloseHandle.
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

// A file that is missing or cannot be opened gives an empty vector, which the image reader
// refuses.
std::vector<uint8_t> fileBytes() {
  HANDLE h = CreateFileW(keyPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         0, nullptr);
  std::vector<uint8_t> bytes;
  if (h == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(h, nullptr));
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(h);
  return bytes;
}

// Returns void because ASSERT_NE needs it; a failed assertion leaves this helper, not the calling
// test.
void writeBytes(const std::vector<uint8_t>& bytes) {
  HANDLE h = CreateFileW(keyPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

// One run over "かか" typed "kxaka", its keys noted as the shell notes them.
std::unique_ptr<TypingRun> typeRun(KeyRecords& keys) {
  // Static, so the clock outlives the run that is handed back.
  static FixedClock clock;
  auto run = std::make_unique<TypingRun>(clock);
  run->addLine(u"かか", u"かか");
  run->beginTyping();
  // Empties the notes of the run before; otherwise a second run on the same records would start
  // with the first one's keys.
  keys.run.reset(16);
  uint32_t tick = 0;
  for (char16_t key : std::u16string(u"kxaka")) typeCountedKey(*run, keys.run, key, tick += 150);
  return run;
}

// A run typed and stored.
void storeRun(KeyRecords& keys) {
  const std::unique_ptr<TypingRun> run = typeRun(keys);
  storeRunKeys(keys, *run);
}

uint32_t keysOf(const KeyStats& stats, char16_t letter) {
  return stats.letters[static_cast<size_t>(*letterIndex(letter))].keys;
}

// Reads the file without going through loadKeyStats, so the check does not depend on the code it
// checks. Gives null when the image is refused.
std::unique_ptr<KeyStats> statsInFile() {
  const std::vector<uint8_t> bytes = fileBytes();
  auto stats = std::make_unique<KeyStats>();
  if (!readKeyStatsImage(*stats, bytes.data(), bytes.size())) return nullptr;
  return stats;
}

class KeyStatsFileWin : public ::testing::Test {
protected:
  // A read-only file cannot be deleted, so its attributes are reset first. RemoveDirectoryW clears
  // the folder that one test puts at this path. Failures are ignored, as usually nothing is there.
  void SetUp() override {
    SetFileAttributesW(keyPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(keyPath().c_str());
    RemoveDirectoryW(keyPath().c_str());
  }
  void TearDown() override { SetUp(); }

  std::unique_ptr<KeyRecords> keys = std::make_unique<KeyRecords>();
};

TEST_F(KeyStatsFileWin, MissingFileIsNormalAndWrittenAtTheFirstStoredRun) {
  loadKeyStats(*keys);
  EXPECT_EQ(keys->file, KeyFileState::Missing);
  EXPECT_EQ(countedKeys(keys->totals), 0u);
  EXPECT_FALSE(exists(keyPath())) << "loading creates nothing";
  storeRun(*keys);
  EXPECT_EQ(keys->file, KeyFileState::Loaded);
  EXPECT_FALSE(temporaryFileLeft());
  auto onDisk = statsInFile();
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(keysOf(*onDisk, u'a'), 3u); // the miss "x" counts under the expected "a"
  EXPECT_EQ(keysOf(*onDisk, u'k'), 2u);

  // Fresh records act as the next program start, so the first run can come from the file alone.
  auto again = std::make_unique<KeyRecords>();
  loadKeyStats(*again);
  EXPECT_EQ(again->file, KeyFileState::Loaded);
  storeRun(*again);
  EXPECT_EQ(keysOf(*statsInFile(), u'a'), 6u) << "the second run is added to the first";
}

TEST_F(KeyStatsFileWin, DamagedFileIsIgnoredAndReplacedOnlyByTheNextStoredRun) {
  std::vector<uint8_t> damaged = keyStatsImage(KeyStats{});
  // Byte 30 lies 6 bytes into the first letter's record, inside the part the checksum covers.
  damaged[30] ^= 0xFF;
  writeBytes(damaged);
  loadKeyStats(*keys);
  EXPECT_EQ(keys->file, KeyFileState::Damaged);
  EXPECT_EQ(countedKeys(keys->totals), 0u);
  clearKeyStats(*keys);
  EXPECT_EQ(fileBytes(), damaged) << "clearing leaves a file that is not ours alone";
  storeRun(*keys);
  auto onDisk = statsInFile();
  ASSERT_TRUE(onDisk);
  // Five keys are the new run alone; nothing from the damaged file is counted.
  EXPECT_EQ(countedKeys(*onDisk), 5u);
}

TEST_F(KeyStatsFileWin, ForeignFileIsIgnored) {
  // 5008 bytes are 208 for the start key plus 100 slots of 48. All zero, they lack the "MRBK"
  // mark.
  writeBytes(std::vector<uint8_t>(5008, 0)); // a Record.bin under the wrong name
  loadKeyStats(*keys);
  EXPECT_EQ(keys->file, KeyFileState::Damaged);
  EXPECT_EQ(fileBytes().size(), 5008u);
}

// Totals held by another program at start-up are read when it lets go, and kept.
TEST_F(KeyStatsFileWin, FileHeldAtStartUpIsJoinedOnceItCanBeRead) {
  storeRun(*keys);
  auto session = std::make_unique<KeyRecords>();
  // Share mode 0 makes further opens fail until the handle is closed, which is what turns the load
  // into Unreadable.
  HANDLE held = CreateFileW(keyPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  loadKeyStats(*session);
  EXPECT_EQ(session->file, KeyFileState::Unreadable);
  storeRun(*session);
  EXPECT_EQ(session->file, KeyFileState::Unreadable) << "nothing written while it is held";
  CloseHandle(held);
  EXPECT_EQ(countedKeys(*statsInFile()), 5u);
  // This store finds the file readable, so it joins the 5 keys there with the 10 held in memory.
  storeRun(*session);
  EXPECT_EQ(session->file, KeyFileState::Loaded);
  EXPECT_EQ(countedKeys(*statsInFile()), 15u) << "the file's run and both of this session";
}

// Totals that could not be written stay in memory, marked unsaved, and reach the file whole at
// the next write: no stored run's keys are lost between the two.
TEST_F(KeyStatsFileWin, TotalsThatCouldNotBeWrittenAreWrittenLater) {
  ASSERT_TRUE(CreateDirectoryW(keyPath().c_str(), nullptr)); // a folder where the file belongs
  loadKeyStats(*keys);
  for (int run = 0; run < 2; ++run) {
    const std::unique_ptr<TypingRun> typed = typeRun(*keys);
    const SaveResult saved = storeRunKeys(*keys, *typed);
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.error, static_cast<DWORD>(ERROR_SUCCESS)) << "the system's reason is kept";
    EXPECT_TRUE(keys->unsaved);
  }
  EXPECT_FALSE(temporaryFileLeft());
  ASSERT_TRUE(RemoveDirectoryW(keyPath().c_str()));
  // Writes the totals without a new run, so the 10 keys below come from the two failed saves.
  EXPECT_TRUE(saveKeyTotals(*keys));
  EXPECT_FALSE(keys->unsaved);
  EXPECT_EQ(countedKeys(*statsInFile()), 10u) << "both runs";
}

// A file held at start-up, read at last but not written for want of room: its totals are joined
// once, never again when the disk has room again. Run on a small volume (tests/full_disk.sh).
TEST_F(KeyStatsFileWin, AFileJoinedOnAFullDiskIsNotJoinedTwice) {
  // The test fills the volume to its end, so it runs only where at most 8 MiB are free.
  if (freeBytesBesideExecutable() > (8u << 20)) GTEST_SKIP() << "needs a small volume";
  storeRun(*keys);
  auto session = std::make_unique<KeyRecords>();
  HANDLE held = CreateFileW(keyPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  loadKeyStats(*session);
  // Released before the next store, so that store can read the file and join it, and fails only at
  // writing.
  CloseHandle(held);
  ASSERT_EQ(session->file, KeyFileState::Unreadable);
  const std::wstring filler = pathBesideExecutable(L"filler.bin");
  ASSERT_TRUE(fillVolume(filler));
  const std::unique_ptr<TypingRun> typed = typeRun(*session);
  const SaveResult full = storeRunKeys(*session, *typed);
  // Gives the room back; the second store below needs it.
  DeleteFileW(filler.c_str());
  EXPECT_FALSE(full);
  EXPECT_EQ(full.error, static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_TRUE(session->unsaved);
  EXPECT_EQ(countedKeys(*statsInFile()), 5u) << "the old file whole";
  storeRun(*session);
  EXPECT_FALSE(session->unsaved);
  // The file's 5 keys plus two runs of 5; joining the file a second time would give 20.
  EXPECT_EQ(countedKeys(*statsInFile()), 15u) << "the file's run once and both of this session";
}

TEST_F(KeyStatsFileWin, ClearingEmptiesTheTotalsAndTheFile) {
  storeRun(*keys);
  clearKeyStats(*keys);
  EXPECT_EQ(countedKeys(keys->totals), 0u);
  // Clearing writes an image of zero totals instead of deleting the file, so it can still be read
  // back.
  auto onDisk = statsInFile();
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(countedKeys(*onDisk), 0u);
}

} // namespace
} // namespace mirabo
