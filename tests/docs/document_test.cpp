/*
 * Pins down the document file format, the title, the three best results kept in the head, and the
 * reading of the body. Files are composed in memory and either compared byte for byte with an
 * image built by hand or read back through the header and body readers. The offsets written out
 * here (title at byte 8, line count at 352, body at 360) are the format itself, so a change that
 * moves one breaks existing files as well as these tests. The small helpers turn lines, units and
 * times into values that compare plainly.
 */
#include "docs/document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace mirabo {
namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// Copies both texts of each line into strings of its own, so that whole lists compare with == in
// one expectation.
Pairs pairsOf(const std::vector<DocumentLine>& lines) {
  Pairs pairs;
  for (const DocumentLine& line : lines) {
    pairs.emplace_back(line.displayText, line.reading);
  }
  return pairs;
}

// Low byte first and no terminator: 漢 (U+6F22) becomes 22 6F. Callers add the closing 0 unit
// themselves.
std::vector<unsigned char> le16(std::u16string_view text) {
  std::vector<unsigned char> bytes;
  for (char16_t u : text) {
    bytes.push_back(static_cast<unsigned char>(u & 0xFF));
    bytes.push_back(static_cast<unsigned char>(u >> 8));
  }
  return bytes;
}

SystemTime at(uint16_t second) {
  SystemTime t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 22;
  t.wSecond = second;
  return t;
}

// Only the speed and the second vary between entries; keystrokes and accuracy are fixed.
DocumentBest bestWith(double speed, uint16_t second = 1) {
  RunTotals totals;
  totals.speed = speed;
  totals.keystrokes = 120;
  totals.accuracy = 0.9;
  return documentBestOf(totals, at(second));
}

TEST(ComposeDocument, IsTheExactFileImage) {
  std::u16string_view kanji = u"漢字";
  std::vector<DocumentLine> lines = {{kanji, u"かんじ"}, {u"x", u""}};
  std::vector<unsigned char> bytes = composeDocument(u"ab", lines, nullptr);

  // The head is 360 bytes. What is not set below must be zero, the three best results included,
  // since no result is passed.
  std::vector<unsigned char> expected(360, 0);
  std::vector<unsigned char> magic = le16(u"MRBO");
  std::copy(magic.begin(), magic.end(), expected.begin());
  // The four magic units fill bytes 0 to 7. The title follows at two bytes a unit, so the second
  // letter lands on byte 10.
  expected[8] = 'a';
  expected[10] = 'b';
  // The low byte of the line count; a count of 2 leaves the bytes after it zero.
  expected[352] = 2;
  // The body is display text then reading, line after line, with a 0 unit closing each string,
  // even an empty one.
  for (std::u16string_view s : {u"漢字", u"かんじ", u"x", u""}) {
    std::vector<unsigned char> units = le16(s);
    expected.insert(expected.end(), units.begin(), units.end());
    expected.insert(expected.end(), {0, 0});
  }
  EXPECT_EQ(bytes, expected) << "the empty last reading ends the body with two 0 units";
}

TEST(ComposeDocument, FirstBestOnlyWhenGiven) {
  DocumentBest result = bestWith(287.5, 9);
  std::vector<unsigned char> bytes = composeDocument(u"t", {}, &result);
  DocumentHeader header;
  ASSERT_TRUE(readDocumentHeader(bytes.data(), bytes.size(), header));
  // Compared as raw bytes, so the whole entry must reach the file unchanged, not just its speed.
  EXPECT_EQ(std::memcmp(&header.best[0], &result, sizeof(result)), 0);
  DocumentBest empty{};
  EXPECT_EQ(std::memcmp(&header.best[1], &empty, sizeof(empty)), 0);
  EXPECT_EQ(std::memcmp(&header.best[2], &empty, sizeof(empty)), 0);
  EXPECT_EQ(header.lineCount, 0u);
  // Without lines there is no body at all, so the file is exactly the head.
  EXPECT_EQ(bytes.size(), 360u);
}

TEST(MakeDocumentHeader, TitleIsCutTo99Units) {
  // 98 letters and a surrogate pair make 100 units. A plain cut at 99 would keep the first half of
  // the pair alone, so the whole pair must go and 98 units remain. After 97 letters the pair ends
  // at unit 99 and fits.
  std::u16string pairEnd = std::u16string(98, u'a') + u"\U0001F600";
  struct Case {
    const char* name;
    std::u16string title;
    std::u16string stored;
  } cases[] = {
      {"120 characters", std::u16string(120, u'題'), std::u16string(99, u'題')},
      {"exactly 99", std::u16string(99, u'a'), std::u16string(99, u'a')},
      {"empty", u"", u""},
      {"a pair across the cut", pairEnd, std::u16string(98, u'a')},
      {"a pair before the cut", std::u16string(97, u'a') + u"\U0001F600",
       std::u16string(97, u'a') + u"\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentHeader header = makeDocumentHeader(c.title, 7);
    // This reads up to the first 0 unit, so the title must be terminated inside its array even
    // when 99 units are stored.
    EXPECT_EQ(std::u16string(header.title), c.stored);
    EXPECT_EQ(header.title[99], 0);
    EXPECT_EQ(header.lineCount, 7u);
  }
}

TEST(ReadDocumentHeader, RefusesShortFilesAndWrongMagic) {
  // A document without lines is just the head, so taking one byte off leaves 359, the longest size
  // that must be refused.
  std::vector<unsigned char> good = composeDocument(u"t", {}, nullptr);
  std::vector<unsigned char> wrongMagic = good;
  // Byte 6 is the low half of the fourth magic unit, so this also shows that the magic is compared
  // to its end.
  wrongMagic[6] = 'X';
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    bool accepted;
  } cases[] = {
      {"a whole head", good, true},
      {"359 bytes", std::vector<unsigned char>(good.begin(), good.end() - 1), false},
      {"one byte", {'M'}, false},
      {"empty", {}, false},
      {"wrong magic", wrongMagic, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentHeader header;
    EXPECT_EQ(readDocumentHeader(c.bytes.data(), c.bytes.size(), header), c.accepted);
  }
}

// A new result passes each entry at least as fast and pushes the slower ones down, the third
// falling out. With 300, 250, empty, a new 250 passes both and takes the third place; with three
// full entries, a speed equal to the third finds no place.
TEST(InsertDocumentBest, StrictlyFasterEntersAheadOfTheFirstSlower) {
  constexpr double Inf = std::numeric_limits<double>::infinity();
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<double> before; // 0 stands for an empty entry
    double speed;
    bool inserted;
    std::vector<double> after;
  } cases[] = {
      {"equal stays ahead", {300, 250, 0}, 250, true, {300, 250, 250}},
      {"equal to the first", {300, 250, 0}, 300, true, {300, 300, 250}},
      {"into the empty third", {300, 250, 0}, 100, true, {300, 250, 100}},
      {"faster than all drops the third", {300, 250, 200}, 400, true, {400, 300, 250}},
      {"equal to the third", {300, 250, 200}, 200, false, {300, 250, 200}},
      {"slower than the third", {300, 250, 200}, 150, false, {300, 250, 200}},
      {"speed 0 never enters", {0, 0, 0}, 0, false, {0, 0, 0}},
      {"first result", {0, 0, 0}, 50, true, {50, 0, 0}},
      {"a foreign infinity counts as 0", {Inf, 250, 0}, 100, true, {100, Inf, 250}},
      {"a foreign NaN counts as 0", {300, NaN, 0}, 100, true, {300, 100, NaN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentHeader header = makeDocumentHeader(u"t", 1);
    for (int i = 0; i < 3; ++i) {
      // A 0 leaves the entry as makeDocumentHeader made it, which is what an empty place looks
      // like in a real file.
      if (c.before[i] != 0) {
        header.best[i] = bestWith(c.before[i], static_cast<uint16_t>(i + 1));
      }
    }
    DocumentHeader unchanged = header;
    DocumentBest entry = bestWith(c.speed, 30);
    EXPECT_EQ(insertDocumentBest(header, entry), c.inserted);
    for (int i = 0; i < 3; ++i) {
      const double speed = header.best[i].speed;
      // NaN is not equal even to itself, so a slot where NaN is expected needs its own test.
      EXPECT_TRUE(speed == c.after[i] || (std::isnan(speed) && std::isnan(c.after[i])))
          << "slot " << i << ": " << speed;
    }
    if (!c.inserted) {
      // A refused result must leave the whole header as it was, not just the speeds.
      EXPECT_EQ(std::memcmp(&header, &unchanged, sizeof(header)), 0);
    }
  }
}

TEST(DocumentBodyReader, WalksPairsLikeTheLoader) {
  using namespace std::string_literals;
  // The bodies are string literals with the s suffix because a plain literal would end at its
  // first NUL. "lines" is what comes out and "done" is what linesDone() reports. They differ when
  // the last reading lacks its NUL: that pair is still delivered but not counted, so "a, あい" gives
  // one line and 0 done.
  struct Case {
    const char* name;
    std::u16string body;
    uint32_t lineCount;
    Pairs lines;
    uint32_t done;
  } cases[] = {
      {"three pairs",
       u"a\0あ\0b\0い\0c\0う\0"s,
       3,
       {{u"a", u"あ"}, {u"b", u"い"}, {u"c", u"う"}},
       3},
      {"count above the pairs", u"a\0あ\0b\0い\0"s, 5, {{u"a", u"あ"}, {u"b", u"い"}}, 2},
      {"count below the pairs", u"a\0あ\0b\0い\0"s, 1, {{u"a", u"あ"}}, 1},
      {"count 0", u"a\0あ\0"s, 0, {}, 0},
      {"empty body", u""s, 2, {}, 0},
      {"reading without a NUL", u"a\0あい"s, 2, {{u"a", u"あい"}}, 0},
      {"display text without a NUL", u"a\0あ\0bc"s, 2, {{u"a", u"あ"}}, 1},
      {"display NUL is the last unit", u"a\0あ\0b\0"s, 2, {{u"a", u"あ"}}, 1},
      {"empty strings", u"\0\0\0\0"s, 2, {{u"", u""}, {u"", u""}}, 2},
      {"count of four billion", u"a\0あ\0"s, 4000000000u, {{u"a", u"あ"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pairsOf(readDocumentLines(c.body, c.lineCount)), c.lines);

    DocumentBodyReader reader(c.body, c.lineCount);
    std::vector<DocumentLine> sliced;
    DocumentLine line;
    // With a budget of 1, next() returns false on the calls that complete no line, so the result
    // has to be checked each time. The limit of 1000 calls turns a reader that never finishes into
    // a failure instead of a hang. With a count of four billion, it is the end of the body that
    // must stop the walk.
    for (int calls = 0; !reader.finished() && calls < 1000; ++calls) {
      if (reader.next(line, 1)) {
        sliced.push_back(line);
      }
    }
    EXPECT_TRUE(reader.finished());
    EXPECT_EQ(pairsOf(sliced), c.lines) << "one unit at a time";
    EXPECT_EQ(reader.linesDone(), c.done);
    EXPECT_LE(reader.position(), reader.size());
  }
}

TEST(DocumentBody, RoundTripsThroughTheFileImage) {
  // The empty pair in the middle must survive: its two 0 units are a line, not the end of the
  // body.
  std::vector<DocumentLine> lines = {
      {u"今日は晴れ。", u"きょうははれ。"}, {u"", u""}, {u"Abc", u"えーびーしー"}};
  std::vector<unsigned char> bytes = composeDocument(u"題名", lines, nullptr);
  bytes.push_back(0x41); // an odd trailing byte is no unit
  DocumentHeader header;
  ASSERT_TRUE(readDocumentHeader(bytes.data(), bytes.size(), header));
  std::u16string body = documentBodyOf(bytes.data() + 360, bytes.size() - 360);
  EXPECT_EQ(pairsOf(readDocumentLines(body, header.lineCount)), pairsOf(lines));
}

} // namespace
} // namespace mirabo
