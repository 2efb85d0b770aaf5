/*
 * Checks the text forms of stored typing results: accuracy, duration, speed, date, skill indexes
 * and list entries. Each test hands a formatter ordinary and extreme values and compares the whole
 * string, so padding, truncation and the treatment of NaN are pinned together. Numeric and date
 * results pass through a narrowing helper first, while texts with Japanese in them are compared as
 * UTF-16.
 */
#include "records/history_format.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace mirabo {
namespace {

// Turns each UTF-16 unit into one char, so it suits ASCII results alone.
std::string narrow(const std::u16string& text) {
  return std::string(text.begin(), text.end());
}

TEST(HistoryFormat, AccuracyDigitsAreTruncatedSeparately) {
  struct Case {
    double accuracy;
    const char* text;
  } cases[] = {{0.9876, "98.7%"},  {1.0, "100.0%"}, {0.5, "50.0%"},
               {0.99999, "99.9%"}, {0.0, "0.0%"},   {std::nan(""), "0.0%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(narrow(formatAccuracy(c.accuracy)), c.text);
  }
}

// The largest input, 4294967295 ms, is 71582 whole minutes (4294920000 ms) plus 47295 ms, hence
// 47.295.
TEST(HistoryFormat, ElapsedTimeKeepsMinutesUnwrapped) {
  struct Case {
    uint32_t ms;
    const char* text;
  } cases[] = {{83456, "01:23.456"},
               {6000000, "100:00.000"},
               {0, "00:00.000"},
               {59999, "00:59.999"},
               {std::numeric_limits<uint32_t>::max(), "71582:47.295"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(narrow(formatDuration(c.ms, true)), c.text);
  }
}

// Truncation goes toward zero, so -0.5 gives "0" without a sign. A finite value outside the
// int32_t range stops at the nearer limit, whereas an infinity counts as 0.
TEST(HistoryFormat, SpeedIsTruncatedAndAbsurdValuesStayDefined) {
  EXPECT_EQ(narrow(formatSpeed(287.9)), "287");
  EXPECT_EQ(narrow(formatSpeed(245.9)), "245");
  EXPECT_EQ(narrow(formatSpeed(-0.5)), "0");
  EXPECT_EQ(narrow(formatSpeed(std::nan(""))), "0");
  EXPECT_EQ(narrow(formatSpeed(1e300)), "2147483647");
  EXPECT_EQ(narrow(formatSpeed(-1e300)), "-2147483648");
  // Not a number at all, as the statistics take it.
  EXPECT_EQ(narrow(formatSpeed(std::numeric_limits<double>::infinity())), "0");
  EXPECT_EQ(narrow(formatSpeed(-std::numeric_limits<double>::infinity())), "0");
}

TEST(HistoryFormat, DateShowsMinutesNotSeconds) {
  // The third field, 1, is the day of the week and does not appear in the text; the day is the
  // fourth, 3.
  SystemTime time{2021, 5, 1, 3, 14, 7, 9, 500};
  EXPECT_EQ(narrow(formatRecordDate(time)), "2021/05/03 14:07");
  // Fields out of range are printed as they stand, neither refused nor wrapped.
  SystemTime odd{65535, 13, 0, 99, 25, 61, 0, 0};
  EXPECT_EQ(narrow(formatRecordDate(odd)), "65535/13/99 25:61");
}

TEST(HistoryFormat, GraphTexts) {
  EXPECT_EQ(graphNoticeText(), u"打鍵数が100以上のタイピング記録が20件以上存在すると、"
                               u"ここにタイピング速度の推移を示すグラフが表示されます。");
  SkillStats stats{};
  stats.level = 27;
  stats.precision = 0.734;
  stats.concentration = 1.0;
  stats.stability = -0.25;
  EXPECT_EQ(levelText(stats), u"入力スキル：Lv. 27");
  EXPECT_EQ(indexText(stats), u"精度：73, 集中：100, 安定：-25");
  stats.concentration = std::nan("");
  EXPECT_EQ(indexText(stats), u"精度：73, 集中：0, 安定：-25");
}

TEST(HistoryFormat, DocumentListEntry) {
  EXPECT_EQ(documentListText(u"文書 #1", u"Doc1.bin"), u"文書 #1 (Doc1.bin)");
  EXPECT_EQ(documentListText(u"", u"Doc2.bin"), u" (Doc2.bin)");
}

} // namespace
} // namespace mirabo
