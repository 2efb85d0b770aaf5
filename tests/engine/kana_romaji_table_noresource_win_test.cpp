#include <gtest/gtest.h>

#include "engine/kana_romaji_table.h"
#include "engine/typing_line.h"

// This program carries no table resource: the table is empty and a line keeps only ASCII.
TEST(KanaRomajiResource, AMissingResourceGivesAnEmptyTable) {
  const mirabo::KanaRomajiTable table = mirabo::loadFromResource();
  EXPECT_EQ(table.entryCount(), 0);
  char16_t out[5];
  EXPECT_FALSE(table.alternativeAt(u"あ", 0, out));
  EXPECT_FALSE(table.matchPrefix(u"あ", u"", out));

  mirabo::FixedClock clock;
  mirabo::TypingLine line(clock);
  line.build(u"あa1", u"あa1");
  EXPECT_EQ(line.typableReading(), u"a1");
  EXPECT_EQ(line.guide(), u"a1");
}
