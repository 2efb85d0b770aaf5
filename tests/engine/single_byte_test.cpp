/*
 * Checks which UTF-16 units count as one byte in code page 932 and which of those a key can type.
 * Chosen units pin the first rule, a sweep over all units the second, and the kana of the romaji
 * table must fall outside the single-byte set.
 */
#include "engine/single_byte.h"

#include <gtest/gtest.h>

#include "engine/kana_romaji_table.h"

namespace mirabo {
namespace {

TEST(SingleByte, FollowsCodePage932) {
  // A unit the code page cannot represent counts as single: 0x301C does, while the similar 0xFF5E
  // has a double-byte code.
  struct Case {
    char16_t unit;
    bool single;
  } cases[] = {
      {u'a', true},    {u'~', true},    {0x0000, true},  {0x007F, true},  {0x0080, true},
      {u'ｱ', true},    {0xFF9F, true},  {0x301C, true},  {u'é', true},    {0xD800, true},
      {0xDC00, true},  {u'あ', false},  {u'ア', false},  {u'漢', false},  {0x2460, false},
      {0xFF5E, false}, {0x3000, false}, {0xFFE5, false}, {0xE000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    EXPECT_EQ(isSingleByte(c.unit), c.single);
  }
}

TEST(SingleByte, OnlyPrintableAsciiIsTypable) {
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const auto unit = static_cast<char16_t>(u);
    if (isTypableSingleByte(unit) != (u >= 0x20 && u <= 0x7E)) ADD_FAILURE() << u;
  }
}

// Table characters are typed by their spellings, never as themselves.
TEST(SingleByte, NoTableKanaIsSingleByte) {
  const KanaRomajiTable table = loadFromResource();
  for (const KanaRomajiEntry& entry : table.entries()) {
    for (char16_t unit : entry.kana) {
      // Zero units in an entry are skipped because 0x0000 itself counts as single-byte and would
      // fail the check.
      if (unit != 0) {
        EXPECT_FALSE(isSingleByte(unit)) << static_cast<int>(unit);
      }
    }
  }
}

} // namespace
} // namespace mirabo
