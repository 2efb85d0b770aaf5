/*
 * Checks the three parts that score the reading evaluation: sorting the lines of a test set,
 * comparing a reading with the accepted ones, and holding tallies against minimum percentages.
 * Each test runs a table or a small text through the real functions and names the failing row with
 * SCOPED_TRACE. The tests share no state and touch no files.
 */
#include "tools/reading_eval_score.h"

#include "engine/utf.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

TEST(ReadingEvalScore, LinesOfTheSet) {
  const struct {
    const char* line;
    EvalLine kind;
    std::size_t readings;
  } cases[] = {
      {"", EvalLine::Skip, 0},
      {"  \t\r", EvalLine::Skip, 0},
      {"# dates\t二日\tふつか", EvalLine::Skip, 0},
      {"dates\t二日\tふつか", EvalLine::Case, 1},
      {"dates\t二日\tふつか\r", EvalLine::Case, 1},
      {"numbers\t3本\t3ぼん\t3ほん", EvalLine::Case, 2},
      {"katakana\tコーヒー・ケーキ\tこーひー・けーき", EvalLine::Case, 1},
      {"dates\t二日", EvalLine::Malformed, 0},
      {"dates\t二日\t", EvalLine::Malformed, 0},
      {"dates\t\tふつか", EvalLine::Malformed, 0},
      {"numbers\t3本\t3ぼん\t", EvalLine::Malformed, 0},
      {"dates\t二日\t二か", EvalLine::Malformed, 0},
      {"katakana\tコーヒー\tコーヒー", EvalLine::Malformed, 0},
      {"katakana\tｺｰﾋｰ\tｺｰﾋｰ", EvalLine::Malformed, 0},
      {"prose\t人々\tひと々", EvalLine::Malformed, 0},
  };
  // One row stands for one line of a set: category, surface and one or more readings, parted by
  // tabs. An empty field makes the line malformed, and so does a reading that still holds kanji,
  // katakana or 々.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EvalCase item;
    std::string error;
    EXPECT_EQ(parseEvalLine(c.line, item, error), c.kind);
    if (c.kind == EvalLine::Case) {
      EXPECT_EQ(item.readings.size(), c.readings);
      // A line with a Windows ending must not leave its carriage return on the last reading, where
      // it would spoil later comparisons.
      EXPECT_EQ(utf16ToUtf8(item.readings.back()).find('\r'), std::string::npos);
    }
    if (c.kind == EvalLine::Malformed) {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ReadingEvalScore, ReadingsMatchOneAlternativeWithoutSpaces) {
  const std::vector<std::u16string> expected = {u"3ぼん ある", u"3ほんある"};
  const struct {
    const char16_t* got;
    bool right;
  } cases[] = {
      {u"3ぼんある", true},      {u"3ほん　ある", true},
      {u" 3 ぼん\tある ", true}, {u"3ぼん", false},
      {u"3ぼんあるい", false},   {u"3ぼんある3ほんある", false},
      {u"３ぼんある", false},    {u"", false},
  };
  // Spaces are ignored on both sides, tabs and the ideographic space included, but the rest must
  // equal one whole alternative. A prefix, a longer text, two alternatives joined, or a full-width
  // ３ for 3 does not match.
  for (const auto& c : cases) {
    SCOPED_TRACE(utf16ToUtf8(c.got));
    EXPECT_EQ(readingMatches(c.got, expected), c.right);
  }
}

TEST(ReadingEvalScore, FloorsByCategory) {
  Floors floors;
  std::string error;
  ASSERT_TRUE(
      parseFloors("# floors\noverall 80\n* 50.5\ndates 40\r\n\nsymbols 90\n", floors, error));
  const std::map<std::string, Tally> tallies = {
      {"dates", {41, 100}},   // below every category's floor, but above its own
      {"prose", {50, 100}},   // below every category's floor
      {"symbols", {89, 100}}, // below its own floor
  };
  // Overall is 180 of 300, or 60%, under its floor of 80. The overall breach comes first, then the
  // categories in the map's order.
  const std::vector<std::string> breaches = floorBreaches({180, 300}, tallies, floors);
  ASSERT_EQ(breaches.size(), 3u);
  EXPECT_EQ(breaches[0].rfind("overall:", 0), 0u);
  EXPECT_EQ(breaches[1].rfind("prose:", 0), 0u);
  EXPECT_EQ(breaches[2].rfind("symbols:", 0), 0u);

  // A floor copied from the printed figure (rounded to the nearest) is reached by that figure.
  Floors printed;
  ASSERT_TRUE(parseFloors("overall 66.7", printed, error));
  // 2 of 3 is 66.666...%, just under 66.7, so an unrounded comparison would report a breach here.
  EXPECT_TRUE(floorBreaches({2, 3}, {}, printed).empty());
  // A floor for a category the set lacks is a stale floor.
  ASSERT_TRUE(parseFloors("numbrs 10", printed, error));
  // The one breach must come from numbrs: 2 of 3 still reaches an overall floor of 66.7, and
  // numbers stands at 100%.
  EXPECT_EQ(floorBreaches({2, 3}, {{"numbers", {1, 1}}}, printed).size(), 1u);

  for (const char* bad : {"overall", "overall x", "overall 101", "overall -1", "overall 5%"}) {
    SCOPED_TRACE(bad);
    Floors ignored;
    EXPECT_FALSE(parseFloors(bad, ignored, error));
  }
}

} // namespace
} // namespace mirabo
