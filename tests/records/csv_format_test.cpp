/*
 * Checks how one typing result becomes one CSV line. csvLine answers the complete line with its
 * line ending, or nothing when the text would not fit, so a caller never gets a cut line. The
 * tests vary single fields of one worked example and then try the extremes.
 */
#include "records/csv_format.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace mirabo {
namespace {

TypingRecord workedExample() {
  TypingRecord record{};
  // The 123 milliseconds must not appear in the line, whose time stops at the seconds.
  record.timestamp = SystemTime{2021, 5, 1, 3, 14, 7, 9, 123};
  record.keystrokes = 1234;
  record.misses = 12;
  record.elapsedMs = 257045;
  // 1234 keystrokes in 257.045 seconds make 288.042950 a minute; 1234 right out of 1246 make
  // 99.036918 percent.
  record.speed = 1234 * 60000.0 / 257045;
  record.accuracy = 1234.0 / 1246;
  return record;
}

TEST(CsvFormat, WorkedExample) {
  EXPECT_EQ(csvLine(1, workedExample()),
            "1,2021/05/03 14:07:09,1234,288.042950,257.045,12,99.036918\r\n");
}

TEST(CsvFormat, TimeInSecondsAndAccuracyInPercent) {
  struct Case {
    uint32_t ms;
    double accuracy;
    const char* tail;
  } cases[] = {{59999, 1.0, ",59.999,12,100.000000\r\n"},
               {60000, 0.5, ",60.000,12,50.000000\r\n"},
               {5, 0.0, ",0.005,12,0.000000\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    TypingRecord record = workedExample();
    record.elapsedMs = c.ms;
    record.accuracy = c.accuracy;
    std::optional<std::string> line = csvLine(100, record);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->substr(0, 4), "100,");
    // Compares just the end of the line, where the changed time and accuracy stand.
    EXPECT_EQ(line->substr(line->size() - std::string(c.tail).size()), c.tail);
  }
}

TEST(CsvFormat, LineTooLongForTheBufferIsRejectedWhole) {
  TypingRecord record = workedExample();
  // Written out with six decimals, 1e300 takes more than 300 characters.
  record.speed = 1e300;
  EXPECT_FALSE(csvLine(1, record));
  record.speed = 288.0;
  record.accuracy = -1e300;
  EXPECT_FALSE(csvLine(1, record));

  // Not a number counts as 0, as in every other figure, and keeps the line whole.
  record.accuracy = std::nan("");
  // Infinity is treated like not a number here and is written as 0.000000, unlike the huge but
  // finite figures above.
  record.speed = std::numeric_limits<double>::infinity();
  std::optional<std::string> line = csvLine(1, record);
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, "1,2021/05/03 14:07:09,1234,0.000000,257.045,12,0.000000\r\n");

  // The widest line of plausible values still fits.
  TypingRecord wide{};
  wide.timestamp = SystemTime{65535, 65535, 0, 65535, 65535, 65535, 65535, 0};
  // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
  wide.keystrokes = -2147483647 - 1;
  wide.misses = -2147483647 - 1;
  wide.elapsedMs = 4294967295u;
  wide.speed = -99999999.0;
  wide.accuracy = -99999999.0;
  EXPECT_TRUE(csvLine(-2147483647 - 1, wide));
}

} // namespace
} // namespace mirabo
