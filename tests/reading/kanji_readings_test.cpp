/*
 * Checks which reading is found for a single kanji in the shipped dictionary, including a
 * character that gives an empty string, and asks twice so that a repeated lookup must agree with
 * the first.
 */
#include "reading/kanji_readings.h"

#include "engine/utf.h"
#include "tests/reading/reading_test_dictionary.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

TEST(KanjiReadings, TakesTheSoundOfTheKanjiInItsCompounds) {
  KanjiReadings readings(testing::shippedEngine().dictionary());
  const struct {
    char16_t kanji;
    const char* reading;
  } cases[] = {{u'就', "シュウ"}, {u'妊', "ニン"}, {u'活', "カツ"}, {u'\u9FFF', ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(utf16ToUtf8({&c.kanji, 1}));
    EXPECT_EQ(utf16ToUtf8(readings.of(c.kanji)), c.reading);
    EXPECT_EQ(utf16ToUtf8(readings.of(c.kanji)), c.reading) << "the second answer is the same";
  }
}

} // namespace
} // namespace mirabo
