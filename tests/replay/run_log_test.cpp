/*
 * Tests the run log and its file image: what a typed run records, that writing and reading give
 * the same log back, that damaged images are refused, and that file names and times convert both
 * ways. Most tests start from sampleLog, whose seven keys the damage offsets depend on. The damage
 * cases change bytes of a good image and, where a check other than the checksum is meant to refuse
 * them, call reseal afterwards.
 */
#include "replay/run_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "scripted_run.h"

namespace mirabo {
namespace {

using script::ScriptedRun;

// Two lines, a miss, a document name with kana: everything a log holds.
RunLog sampleLog() {
  // Seven keys: k, x and a at 0, 100 and 200 ms, k and i at 900 and 1000, k and u at 2500 and
  // 2550. The x is the miss. Other keys here mean other expected arrays and another keysAt below.
  ScriptedRun s({u"かき", u"く"});
  s.type({{0, u"kxa"}, {900, u"ki"}, {2500, u"ku", 50}});
  return s.log({2026, 12, 6, 26, 5, 40, 12, 123}, u"文書1.bin");
}

// The checksum as the README gives it: FNV-1a over little-endian 32-bit words, the last one
// filled up with zeros.
uint32_t wordFnv(std::vector<uint8_t> b, size_t from) {
  // b is a copy, so cutting off the header and filling up the end leave the caller's image as it
  // was.
  b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(from));
  while (b.size() % 4) b.push_back(0);
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < b.size(); i += 4)
    h = (h ^ (b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<uint32_t>(b[i + 3]) << 24)) *
        16777619u;
  return h;
}

// Puts a fitting checksum into bytes 36 to 39, low byte first. Without it a changed body would be
// refused for its checksum, and the check that a case is about would not be reached.
void reseal(std::vector<uint8_t>& image) {
  const uint32_t h = wordFnv(image, RunLogHeaderSize);
  for (int i = 0; i < 4; ++i)
    image[36 + static_cast<size_t>(i)] = static_cast<uint8_t>(h >> (8 * i));
}

TEST(RunLog, KeysCountFromTheRunsStartAndKeepTheirVerdict) {
  const RunLog log = sampleLog();
  ASSERT_EQ(log.keys.size(), 7u);
  const uint32_t ms[] = {0, 100, 200, 900, 1000, 2500, 2550};
  const char16_t keys[] = u"kxakiku";
  // The missed x stays in the log with its time and is only marked as not accepted.
  const bool accepted[] = {true, false, true, true, true, true, true};
  for (size_t i = 0; i < log.keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log.keys[i].ms, ms[i]);
    EXPECT_EQ(log.keys[i].key, keys[i]);
    EXPECT_EQ(log.keys[i].accepted, accepted[i]);
  }
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[1].reading, u"く");
}

// The run starts 256 ticks before the 32-bit count wraps, so its last key, 300 ms in, comes at
// tick 44. Unsigned subtraction still gives 300.
TEST(RunLog, TimesStayRightAcrossTheTickWrap) {
  ScriptedRun s({u"かき"}, 0xFFFFFF00u);
  s.type({{0, u"kaki", 100}});
  const RunLog log = s.log();
  ASSERT_EQ(log.keys.size(), 4u);
  EXPECT_EQ(log.keys[3].ms, 300u);
}

TEST(RunLog, ImageRoundTrip) {
  const RunLog log = sampleLog();
  const std::vector<uint8_t> image = runLogImage(log);
  EXPECT_EQ(std::memcmp(image.data(), "MRBL", 4), 0);
  // Version and header size are put together from single bytes, low byte first, and compared with
  // plain numbers, so a changed constant cannot pass unnoticed.
  EXPECT_EQ(image[4] | image[5] << 8, 1);
  EXPECT_EQ(image[6] | image[7] << 8, 40);
  const std::optional<RunLog> back = readRunLogImage(image.data(), image.size());
  ASSERT_TRUE(back);
  EXPECT_TRUE(sameTime(back->time, log.time));
  EXPECT_EQ(back->time.wDayOfWeek, 6);
  EXPECT_EQ(back->documentName, u"文書1.bin");
  // The sizes are asserted before the loops index both lists.
  ASSERT_EQ(back->lines.size(), log.lines.size());
  for (size_t i = 0; i < log.lines.size(); ++i) {
    EXPECT_EQ(back->lines[i].displayText, log.lines[i].displayText);
    EXPECT_EQ(back->lines[i].reading, log.lines[i].reading);
  }
  ASSERT_EQ(back->keys.size(), log.keys.size());
  for (size_t i = 0; i < log.keys.size(); ++i) {
    EXPECT_EQ(back->keys[i].ms, log.keys[i].ms);
    EXPECT_EQ(back->keys[i].key, log.keys[i].key);
    EXPECT_EQ(back->keys[i].accepted, log.keys[i].accepted);
  }
  // Written again, the same bytes.
  EXPECT_EQ(runLogImage(*back), image);
}

// An image can be made straight from a run and its tally or by way of a RunLog. Both must give the
// same bytes, or stored files would differ from what the other tests check.
TEST(RunLog, AStoredRunsImageIsItsLogs) {
  ScriptedRun s({u"かき", u"く"});
  s.type({{0, u"kxa"}, {900, u"ki"}, {2500, u"ku", 50}});
  const SystemTime time{2026, 12, 6, 26, 5, 40, 12, 123};
  EXPECT_EQ(runLogImage(*s.run, s.tally, time, u"Doc7.bin"), runLogImage(s.log(time, u"Doc7.bin")));
}

TEST(RunLog, AnEmptyRunRoundTrips) {
  const RunLog empty;
  const std::vector<uint8_t> image = runLogImage(empty);
  // Without a name, lines and keys nothing follows the header. Reading it must still give a log,
  // which is not the same as the empty optional of a refused image.
  EXPECT_EQ(image.size(), RunLogHeaderSize);
  const std::optional<RunLog> back = readRunLogImage(image.data(), image.size());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->lines.empty());
  EXPECT_TRUE(back->keys.empty());
}

struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
};

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(RunLog, DamagedImagesAreIgnored) {
  const std::vector<uint8_t> good = runLogImage(sampleLog());
  // The keys are the last part of the image, 8 bytes each. Within a key the cases below use the
  // time at offset 0, the character at 4 and the flags at 6.
  const size_t keysAt = good.size() - 7 * 8;
  const DamageCase cases[] = {
      {"one byte short", [](auto& b) { b.pop_back(); }},
      {"one byte more", [](auto& b) { b.push_back(0); }},
      {"only the header", [](auto& b) { b.resize(RunLogHeaderSize); }},
      {"shorter than a header", [](auto& b) { b.resize(39); }},
      {"nothing", [](auto& b) { b.clear(); }},
      {"another magic", [](auto& b) { b[3] = 'K'; }},
      {"a later version", [](auto& b) { b[4] = 2; }},
      {"another header size", [](auto& b) { b[6] = 48; }},
      {"a flipped byte of a key", [&](auto& b) { b[keysAt + 4] ^= 1; }},
      {"a flipped byte of a text", [](auto& b) { b[RunLogHeaderSize + 1] ^= 0x40; }},
      {"more keys than bytes, resealed",
       [](auto& b) {
         // One more than the seven keys present, so the count asks for 8 bytes that are not there.
         put32(b, 28, 8);
         reseal(b);
       }},
      {"a huge key count, resealed",
       [](auto& b) {
         // Times 8 this does not fit into 32 bits, so a size worked out in 32 bits would wrap.
         put32(b, 28, 0xFFFFFFFFu);
         reseal(b);
       }},
      {"a huge line count, resealed",
       [](auto& b) {
         put32(b, 24, 0x7FFFFFFFu);
         reseal(b);
       }},
      {"a huge name, resealed",
       [](auto& b) {
         // Added to the 40 bytes of the header in 32 bits this would wrap to 24 and look small
         // enough.
         put32(b, 32, 0xFFFFFFF0u);
         reseal(b);
       }},
      {"a time going back, resealed",
       [&](auto& b) {
         // The second key now lies at 0 ms and the first at 5. Times in a log must not fall.
         put32(b, keysAt + 8, 0);
         put32(b, keysAt, 5);
         reseal(b);
       }},
      {"an unknown flag, resealed",
       [&](auto& b) {
         b[keysAt + 6] |= 2;
         reseal(b);
       }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages its own copy, so no damage carries over to the next.
    std::vector<uint8_t> image = good;
    c.damage(image);
    EXPECT_FALSE(readRunLogImage(image.data(), image.size()));
  }
  // A null pointer is refused even with a size that would hold a header.
  EXPECT_FALSE(readRunLogImage(nullptr, 100));
}

TEST(RunLog, FileNamesStandForTheSlotsTime) {
  EXPECT_EQ(runLogFileName({2026, 12, 6, 26, 5, 40, 12, 123}), u"20261226-054012-123.run");
  // Fields are filled up with zeros to a fixed width: month 1 becomes 01 and 7 ms becomes 007.
  EXPECT_EQ(runLogFileName({2027, 1, 5, 2, 23, 9, 0, 7}), u"20270102-230900-007.run");
  const std::optional<SystemTime> t = runLogTimeOf(u"20261226-054012-123.run");
  ASSERT_TRUE(t);
  // The name carries no weekday, so the expected time has 0 there.
  EXPECT_TRUE(sameTime(*t, {2026, 12, 0, 26, 5, 40, 12, 123}));
  // The right form is not enough: month 13, hour 25 and day 00 have the proper length and digits
  // and are refused for their range.
  const char16_t* others[] = {u"20261326-054012-123.run",
                              u"20261226-054012-123.bin",
                              u"20261226-054012-12.run",
                              u"2026122a-054012-123.run",
                              u"20261226-254012-123.run",
                              u"Doc1.bin",
                              u"",
                              u"20261200-054012-123.run"};
  for (const char16_t* name : others) {
    SCOPED_TRACE(std::u16string(name).size());
    EXPECT_FALSE(runLogTimeOf(name));
  }
}

} // namespace
} // namespace mirabo
