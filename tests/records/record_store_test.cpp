/*
 * Checks the fixed-size history of typing results and its start key: reading a raw image,
 * appending a run, merging the session with the file, and how values that are not finite are
 * treated. A slot whose year is 0 is empty, and computeStats counts used slots up to the first
 * empty one, which explains many of the expected counts. Whole stores are compared byte for byte,
 * so reserved words and empty slots matter too. The merge tests demand that a repeated save
 * changes nothing, first with hand-made stores and then with thousands of random ones.
 */
#include "records/record_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "records/csv_format.h"
#include "records/history_format.h"
#include "records/speed_graph.h"
#include "records/stats.h"
#include "tests/records/record_test_support.h"

namespace mirabo {
namespace {

using recordtest::put;
using recordtest::recordOf;
using recordtest::storeOf;
using recordtest::timeOf;

// Reads up to the terminator, so it relies on the store's text having one.
std::u16string textOf(const RecordStore& store) {
  return std::u16string(store.startKeyText);
}

// A start key image: code, modifiers, and a text written at offset 8.
std::vector<unsigned char> keyImage(uint32_t code, uint32_t modifiers, const std::u16string& text) {
  std::vector<unsigned char> bytes(208, 0);
  put(bytes, 0, code);
  put(bytes, 4, modifiers);
  for (size_t i = 0; i < text.size() && i < 100; ++i) {
    put(bytes, 8 + 2 * i, text[i]);
  }
  return bytes;
}

// A short image is taken as if zeros followed: the single byte 0x41 gives code 0x41, no modifiers
// and an empty text. A code of 0 brings in the whole default, so the modifiers and text of the
// file are dropped with it. An unterminated text loses its 100th unit to the terminator.
TEST(ReadRecordImage, StartKeyFromTheFileOrTheDefault) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    uint32_t code;
    uint32_t modifiers;
    std::u16string text;
  } cases[] = {
      {"empty file", {}, 0x72, 2, u"Ctrl + F3"},
      {"one byte", {0x41}, 0x41, 0, u""},
      {"208 bytes", keyImage(0x41, 6, u"Ctrl + Shift + A"), 0x41, 6, u"Ctrl + Shift + A"},
      {"zero code replaces all three", keyImage(0, 4, u"Shift + Q"), 0x72, 2, u"Ctrl + F3"},
      {"text without a terminator", keyImage(0x51, 1, std::u16string(100, u'W')), 0x51, 1,
       std::u16string(99, u'W')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordStore store;
    // Fills the store with rubbish, so a field the reader leaves unset is noticed. A slot left
    // alone would have the year 0xABAB and be counted as used, which the recordCount check at the
    // end would catch.
    std::memset(&store, 0xAB, sizeof(store));
    readRecordImage(store, c.bytes.data(), c.bytes.size());
    EXPECT_EQ(store.startKeyCode, c.code);
    EXPECT_EQ(store.startKeyModifiers, c.modifiers);
    EXPECT_EQ(textOf(store), c.text);
    SkillStats stats{};
    computeStats(store, stats);
    EXPECT_EQ(stats.recordCount, 0);
  }
}

TEST(ReadRecordImage, SlotsAreLittleEndianAtTheirOffsets) {
  std::vector<unsigned char> bytes = keyImage(0x72, 2, u"Ctrl + F3");
  // Slot 1 starts at 208 + 48 = 256.
  size_t slot = 208 + 48 * 1;
  put<uint16_t>(bytes, 208, 2025); // slot 0 in use
  put<uint16_t>(bytes, slot + 0, 2026);
  put<uint16_t>(bytes, slot + 2, 12);
  put<uint16_t>(bytes, slot + 14, 999);
  // 312.5 and 0.96875 are exact in binary, so plain equality holds after the trip through bytes.
  put(bytes, slot + 16, 312.5);
  put(bytes, slot + 24, 0.96875);
  put<int32_t>(bytes, slot + 32, 420);
  put<int32_t>(bytes, slot + 36, 13);
  put<uint32_t>(bytes, slot + 40, 80640);
  put<uint32_t>(bytes, slot + 44, 0xDEADBEEF);
  bytes.resize(sizeof(RecordStore), 0);
  // The 992 extra bytes are non-zero, so they would be noticed if they reached the store.
  bytes.resize(6000, 0x5A); // bytes beyond one image are ignored

  RecordStore store;
  readRecordImage(store, bytes.data(), bytes.size());
  const TypingRecord& r = store.slots[1];
  EXPECT_EQ(r.timestamp.wYear, 2026);
  EXPECT_EQ(r.timestamp.wMonth, 12);
  EXPECT_EQ(r.timestamp.wMilliseconds, 999);
  EXPECT_EQ(r.speed, 312.5);
  EXPECT_EQ(r.accuracy, 0.96875);
  EXPECT_EQ(r.keystrokes, 420);
  EXPECT_EQ(r.misses, 13);
  EXPECT_EQ(r.elapsedMs, 80640u);
  EXPECT_EQ(r.reserved, 0xDEADBEEFu);
  EXPECT_EQ(store.slots[2].timestamp.wYear, 0);
  // The first 304 bytes, the start key and slots 0 and 1, match the file exactly, so the structure
  // in memory has the file's own layout.
  EXPECT_EQ(std::memcmp(&store, bytes.data(), 208 + 48 * 2), 0);
}

class AppendRecord : public ::testing::Test {
protected:
  // Speed and accuracy are exact binary fractions, so the stored record can be compared byte by
  // byte.
  RunTotals totals(int32_t keystrokes) {
    RunTotals t;
    t.keystrokes = keystrokes;
    t.misses = 7;
    t.elapsedMs = 61000;
    t.speed = 250.25;
    t.accuracy = 0.9375;
    return t;
  }
  RecordStore store = storeOf({});
  SkillStats stats{};
};

TEST_F(AppendRecord, StoresOnlyFinishedRunsOfAtLeast100Keystrokes) {
  struct Case {
    const char* name;
    bool finished;
    int32_t keystrokes;
    bool stored;
  } cases[] = {
      {"abandoned", false, 500, false},
      {"99 keystrokes", true, 99, false},
      {"negative keystrokes", true, -100, false},
      {"100 keystrokes", true, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordStore s = storeOf({});
    RecordStore before = s;
    SkillStats st{};
    EXPECT_EQ(appendRecord(s, st, c.finished, totals(c.keystrokes), timeOf(2026, 5)), c.stored);
    if (!c.stored) {
      // A refused run must leave the store untouched, empty slots included.
      EXPECT_EQ(std::memcmp(&s, &before, sizeof(s)), 0);
      continue;
    }
    EXPECT_EQ(st.recordCount, 1);
    // Zeroed first, because the comparison below includes the reserved word. The members fill the
    // 48 bytes without padding, so memcmp sees values alone.
    TypingRecord expected{};
    expected.timestamp = timeOf(2026, 5);
    expected.speed = 250.25;
    expected.accuracy = 0.9375;
    expected.keystrokes = 100;
    expected.misses = 7;
    expected.elapsedMs = 61000;
    EXPECT_EQ(std::memcmp(&s.slots[0], &expected, sizeof(expected)), 0);
  }
}

TEST_F(AppendRecord, FullStoreDropsTheOldest) {
  for (int i = 0; i < RecordSlots; ++i) {
    // The slots get 100 to 199 keystrokes. After the append the 100 is gone, 101 is in slot 0, 199
    // in slot 98 and the new 300 in slot 99.
    store.slots[i] = recordOf(100 + i, 100 + i);
  }
  store.slots[RecordSlots - 1].reserved = 77;
  // The statistics are still zeroed although the store is full, so the append has to count the
  // slots itself rather than trust the count passed in.
  ASSERT_TRUE(appendRecord(store, stats, true, totals(300), timeOf(2027)));
  EXPECT_EQ(stats.recordCount, 100);
  EXPECT_EQ(store.slots[0].keystrokes, 101);
  EXPECT_EQ(store.slots[98].keystrokes, 199);
  EXPECT_EQ(store.slots[99].keystrokes, 300);
  EXPECT_EQ(store.slots[99].timestamp.wYear, 2027);
  // The slot that moved down into 98 carries its own bytes; slot 99 keeps the old reserved word.
  EXPECT_EQ(store.slots[98].reserved, 77u);
  EXPECT_EQ(store.slots[99].reserved, 77u);
}

TEST_F(AppendRecord, FillsAGapAfterWhichLaterSlotsCountAgain) {
  for (int i = 0; i < 8; ++i) {
    store.slots[i] = recordOf(200, 100 + i);
  }
  // Counting stops at the empty slot 5, although slots 6 and 7 are used. The append goes into that
  // slot, closes the gap and brings the count straight from 5 to 8.
  store.slots[5] = TypingRecord{};
  computeStats(store, stats);
  EXPECT_EQ(stats.recordCount, 5);
  ASSERT_TRUE(appendRecord(store, stats, true, totals(150), timeOf(2027)));
  EXPECT_EQ(store.slots[5].keystrokes, 150);
  EXPECT_EQ(stats.recordCount, 8);
}

// The file's results come first and the session's follow. Merging the same session again adds
// nothing, because results already in the history are recognised; this lets each save merge
// without counting what was saved before.
TEST(MergeRecordImages, AddsTheSessionsResultsToTheFilesHistoryOnce) {
  RecordStore onDisk = storeOf({recordOf(100, 100, 1, 1), recordOf(110, 110, 1, 2)});
  onDisk.startKeyCode = 0x41;
  RecordStore memory = storeOf({recordOf(300, 300, 1, 3), recordOf(310, 310, 1, 4)});

  RecordStore merged = mergeRecordImages(onDisk, memory);
  SkillStats stats{};
  computeStats(merged, stats);
  EXPECT_EQ(stats.recordCount, 4);
  EXPECT_EQ(merged.slots[0].keystrokes, 100);
  EXPECT_EQ(merged.slots[3].keystrokes, 310);
  EXPECT_EQ(merged.startKeyCode, 0x41u) << "an unchanged default keeps the file's key";

  RecordStore again = mergeRecordImages(merged, memory);
  EXPECT_EQ(std::memcmp(&again, &merged, sizeof(merged)), 0);

  memory.startKeyCode = 0x42;
  // Two of the three results in memory are already in the merged history, so the count rises by
  // one, from 4 to 5.
  memory.slots[2] = recordOf(320, 320, 1, 5);
  merged = mergeRecordImages(merged, memory);
  computeStats(merged, stats);
  EXPECT_EQ(stats.recordCount, 5);
  EXPECT_EQ(merged.slots[4].keystrokes, 320);
  EXPECT_EQ(merged.startKeyCode, 0x42u) << "a key changed in this session wins";
}

TEST(MergeRecordImages, KeepsTheNewest100) {
  std::vector<TypingRecord> old;
  for (int i = 0; i < RecordSlots; ++i) {
    old.push_back(recordOf(100, 100 + i));
  }
  // 101 results for 100 slots: the file's oldest, with 100 keystrokes, falls out and the session's
  // 999 takes the last slot.
  RecordStore merged = mergeRecordImages(storeOf(old), storeOf({recordOf(300, 999)}));
  EXPECT_EQ(merged.slots[0].keystrokes, 101);
  EXPECT_EQ(merged.slots[99].keystrokes, 999);
}

// A foreign file with slot 0 empty and slots 1 to 99 used: both results of the session stay,
// and the next save writes the same file again.
TEST(MergeRecordImages, AGapInAForeignFileLosesNoResultOfTheSession) {
  std::vector<TypingRecord> foreign;
  for (int i = 0; i < RecordSlots; ++i) foreign.push_back(recordOf(100, 100 + i, 1, 1));
  RecordStore onDisk = storeOf(foreign);
  // The year alone marks the slot empty; its other bytes stay as they were.
  onDisk.slots[0].timestamp.wYear = 0;
  const RecordStore memory = storeOf({recordOf(300, 301, 1, 3), recordOf(300, 302, 1, 4)});

  const RecordStore merged = mergeRecordImages(onDisk, memory);
  EXPECT_EQ(merged.slots[0].keystrokes, 301);
  EXPECT_EQ(merged.slots[1].keystrokes, 302);
  const RecordStore again = mergeRecordImages(merged, memory);
  EXPECT_EQ(std::memcmp(&again, &merged, sizeof(merged)), 0);
}

// Images of every shape: gaps anywhere, results shared between file and memory, repeated
// results, full and empty stores, changed and default start keys.
RecordStore randomImage(std::mt19937& random, const std::vector<TypingRecord>& pool) {
  RecordStore store{};
  applyDefaultStartKey(store);
  // One store in three gets a changed key, 0x41 to 0x43; the others keep the default, which the
  // merge treats as unchanged.
  if (random() % 3 == 0) store.startKeyCode = 0x41 + random() % 3;
  const int used = static_cast<int>(random() % (RecordSlots + 1));
  // The chance of a gap is 0, 5, 10 or 15 percent for each slot in the store.
  const int gapChance = static_cast<int>(random() % 4); // 0: no gaps
  for (int i = 0; i < used; ++i) {
    if (gapChance != 0 && static_cast<int>(random() % 20) < gapChance) continue;
    store.slots[i] = pool[random() % pool.size()];
  }
  return store;
}

TEST(MergeRecordImages, MergingTwiceGivesTheImageOfMergingOnce) {
  // A fixed seed and plain remainders give the same images on each platform, so a failing round
  // can be repeated; the standard distributions may differ between libraries.
  std::mt19937 random(20261222);
  for (int round = 0; round < 3000; ++round) {
    std::vector<TypingRecord> pool;
    // Small pools force repeats and shared results, while pools above 100 hold more results than a
    // store can take.
    const int poolSize = 1 + static_cast<int>(random() % 150);
    for (int i = 0; i < poolSize; ++i)
      pool.push_back(recordOf(100 + i, 100 + i, 1, static_cast<uint16_t>(i % 60)));
    const RecordStore onDisk = randomImage(random, pool);
    const RecordStore memory = randomImage(random, pool);
    SCOPED_TRACE(round);

    const RecordStore once = mergeRecordImages(onDisk, memory);
    // A save merges memory into a file that may already hold it, so a second merge must reproduce
    // the first to the byte, gaps and start key included.
    const RecordStore twice = mergeRecordImages(once, memory);
    ASSERT_EQ(std::memcmp(&once, &twice, sizeof(once)), 0);
    // Every result of the session is in the file's history afterwards.
    SkillStats stats{};
    computeStats(once, stats);
    computeStats(memory, stats);
    // Copied out before stats is computed anew for the merged store. It covers the memory slots up
    // to the first gap, and those are the results that must survive.
    const int memoryCount = stats.recordCount;
    computeStats(once, stats);
    for (int i = 0; i < memoryCount; ++i) {
      const bool kept =
          std::any_of(once.slots, once.slots + stats.recordCount, [&](const TypingRecord& r) {
            return std::memcmp(&r, &memory.slots[i], sizeof(r)) == 0;
          });
      ASSERT_TRUE(kept) << "memory slot " << i;
    }
  }
}

// A speed or accuracy that is not a number is 0 in every figure: the statistics, the graph's
// scale, points and labels, the history texts and the CSV line all match those of a stored 0.
TEST(FiniteOrZero, ForeignValuesCountAsZeroInEveryFigure) {
  const double foreign[] = {std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  std::vector<TypingRecord> records;
  for (int i = 0; i < 25; ++i) records.push_back(recordOf(200 + 3 * i, 300 + 7 * i, 0.9));
  for (double value : foreign) {
    SCOPED_TRACE(value);
    std::vector<TypingRecord> zero = records;
    std::vector<TypingRecord> odd = records;
    // Speed and accuracy are changed in different records, so each is tested beside an ordinary
    // value of the other.
    zero[24].speed = 0;
    zero[23].accuracy = 0;
    odd[24].speed = value;
    odd[23].accuracy = value;
    const RecordStore zeroStore = storeOf(zero);
    const RecordStore oddStore = storeOf(odd);
    SkillStats zeroStats{};
    SkillStats oddStats{};
    computeStats(zeroStore, zeroStats);
    computeStats(oddStore, oddStats);
    EXPECT_EQ(std::memcmp(&zeroStats, &oddStats, sizeof(SkillStats)), 0);
    // The byte comparison would also pass if both means were the same NaN. A difference from NaN
    // or between infinities is itself NaN and fails here even against a tolerance of 0, so this
    // shows that the mean is finite.
    EXPECT_NEAR(oddStats.meanSpeed, zeroStats.meanSpeed, 0);

    const GraphRect area{10, 20, 410, 220};
    EXPECT_EQ(speedScale(oddStats).centre, speedScale(zeroStats).centre);
    EXPECT_EQ(speedScale(oddStats).unit, speedScale(zeroStats).unit);
    const auto zeroPoints = speedPoints(area, zeroStore, zeroStats);
    const auto oddPoints = speedPoints(area, oddStore, oddStats);
    // Stops the test on unequal sizes, since the loop indexes both vectors with one counter.
    ASSERT_EQ(oddPoints.size(), zeroPoints.size());
    for (size_t i = 0; i < oddPoints.size(); ++i) {
      EXPECT_EQ(oddPoints[i].x, zeroPoints[i].x);
      EXPECT_EQ(oddPoints[i].y, zeroPoints[i].y);
    }
    const auto zeroLabels = scaleLabels(area, zeroStats);
    const auto oddLabels = scaleLabels(area, oddStats);
    ASSERT_EQ(oddLabels.size(), zeroLabels.size());
    for (size_t i = 0; i < oddLabels.size(); ++i)
      EXPECT_EQ(oddLabels[i].value, zeroLabels[i].value);

    // These take the record's own fields instead of the computed statistics, so the formatters and
    // the CSV line have to turn the foreign value into 0 themselves.
    EXPECT_EQ(formatSpeed(oddStore.slots[24].speed), u"0");
    EXPECT_EQ(formatAccuracy(oddStore.slots[23].accuracy), u"0.0%");
    EXPECT_EQ(csvLine(25, oddStore.slots[24]), csvLine(25, zeroStore.slots[24]));
    EXPECT_EQ(csvLine(24, oddStore.slots[23]), csvLine(24, zeroStore.slots[23]));
  }
}

} // namespace
} // namespace mirabo
