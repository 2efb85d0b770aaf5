/*
 * Checks the table that maps kana to their romaji spellings, both as loaded from the program's
 * resource and as built from raw bytes. The fixture loads the table and turns each lookup into a
 * string, with "(none)" for a failed one, so that a case is one comparison. The first tests fix
 * the order of the entries, because lookups return the first spelling that fits; the next ones
 * check the lookups themselves. The image tests feed fromImage short, missing and completely
 * filled data, and compare the loaded table with the generated file byte by byte.
 */
#include "engine/kana_romaji_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/engine/test_text.h"

using namespace std::literals;

namespace mirabo {
namespace {

// A field holds up to four units and is padded with zeros. The text ends at the first zero or,
// when all four units are used, at the end of the field, so the array must never be read as a
// terminated string.
std::u16string fieldText(const char16_t (&field)[4]) {
  std::u16string text;
  for (char16_t u : field) {
    if (u == 0) break;
    text.push_back(u);
  }
  return text;
}

class KanaRomajiTableTest : public ::testing::Test {
protected:
  // The buffer has room for the four units of a full romaji field and a terminator. It starts as
  // "?", so a lookup that reports success without writing shows up as "?" and not as a plausible
  // spelling.
  std::u16string match(std::u16string_view kana, std::u16string_view typed) const {
    char16_t out[5] = {u'?', 0};
    return table.matchPrefix(kana, typed, out) ? std::u16string(out) : u"(none)";
  }
  std::u16string alternative(std::u16string_view kana, int n) const {
    char16_t out[5] = {u'?', 0};
    return table.alternativeAt(kana, n, out) ? std::u16string(out) : u"(none)";
  }
  KanaRomajiTable table = loadFromResource();
};

TEST_F(KanaRomajiTableTest, HoldsTheEntriesInTheirOrder) {
  // A wrong count must stop the test here, because the cases index entries up to 303 directly.
  ASSERT_EQ(table.entryCount(), 304);
  struct Case {
    int index;
    std::u16string_view kana, romaji;
  } cases[] = {
      {0, u"あ", u"a"},       {6, u"お", u"o"},       {7, u"か", u"ka"},
      {21, u"し", u"si"},     {23, u"し", u"ci"},     {80, u"わ", u"wa"},
      {83, u"ん", u"xn"},     {85, u"きゃ", u"kya"},  {103, u"しぇ", u"sye"},
      {104, u"じゃ", u"ja"},  {117, u"じょ", u"jyo"}, {124, u"ちゃ", u"cha"},
      {185, u"うぉ", u"who"}, {186, u"っ", u"xtu"},   {189, u"っ", u"ltsu"},
      {190, u"ゃ", u"xya"},   {205, u"ぉ", u"lo"},    {206, u"ー", u"-"},
      {209, u"１", u"1"},     {218, u"０", u"0"},     {220, u"\u201D", u"\""},
      {228, u"｜", u"|"},     {236, u"＿", u"_"},     {237, u"Ａ", u"A"},
      {262, u"Ｚ", u"Z"},     {263, u"ａ", u"a"},     {288, u"ｚ", u"z"},
      {289, u"\u3000", u" "}, {294, u"￥", u"\\"},    {295, u"\u2019", u"'"},
      {301, u"・", u"/"},     {303, u"＾", u"^"},     {84, u"ん", u"n'"},
      {106, u"じゃ", u"jya"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const KanaRomajiEntry& entry = table.entries()[c.index];
    EXPECT_EQ(fieldText(entry.kana), c.kana);
    EXPECT_EQ(fieldText(entry.romaji), c.romaji);
  }
}

TEST_F(KanaRomajiTableTest, GroupsStandTogether) {
  // Once a kana's group has ended, that kana never appears again.
  std::u16string previous;
  std::vector<std::u16string> seen;
  for (const KanaRomajiEntry& entry : table.entries()) {
    std::u16string kana = fieldText(entry.kana);
    // Entries of the group in progress are passed over. A kana that comes back after another has
    // intervened, as in し, か, し, is found in seen and fails.
    if (kana == previous) continue;
    SCOPED_TRACE(test::utf8(kana));
    EXPECT_EQ(std::find(seen.begin(), seen.end(), kana), seen.end());
    seen.push_back(kana);
    previous = kana;
  }
}

// Every spelling must stay reachable when matching tries the spellings in order, single kana
// before two-kana entries.
TEST_F(KanaRomajiTableTest, NoSpellingHidesAnother) {
  const auto& entries = table.entries();
  for (const KanaRomajiEntry& a : entries) {
    for (const KanaRomajiEntry& b : entries) {
      // Both orders of each pair are visited, so two spellings of one kana are compared in both
      // directions. A single kana is compared with a pair in one direction only: しぇ "sye" must not
      // begin with し "si", or the single kana would be complete before the pair could be typed.
      if (&a == &b) continue;
      const std::u16string kanaA = fieldText(a.kana), kanaB = fieldText(b.kana);
      const std::u16string romajiA = fieldText(a.romaji), romajiB = fieldText(b.romaji);
      const bool sameKana = kanaA == kanaB;
      const bool singleBeforePair = kanaA.size() == 1 && kanaB.size() == 2 && kanaB[0] == kanaA[0];
      if (!sameKana && !singleBeforePair) continue;
      SCOPED_TRACE(test::utf8(kanaA + u" " + romajiA + u" / " + kanaB + u" " + romajiB));
      EXPECT_FALSE(romajiB.starts_with(romajiA));
    }
  }
}

// The typed text must be a prefix of a spelling, and the kana must equal a whole entry: "shii"
// runs past "shi", and きく is two entries, not one. The sv literal keeps the zero in "し\0", giving
// a view of two units that must not match the zero-padded field of し. The five units of あいうえお
// exceed the field.
TEST_F(KanaRomajiTableTest, MatchPrefixGivesTheFirstSpellingBeginningWithTheTypedText) {
  struct Case {
    std::u16string_view kana, typed, expected;
  } cases[] = {
      {u"し", u"", u"si"},          {u"し", u"s", u"si"},
      {u"し", u"sh", u"shi"},       {u"し", u"c", u"ci"},
      {u"し", u"shi", u"shi"},      {u"し", u"shii", u"(none)"},
      {u"ち", u"c", u"chi"},        {u"っ", u"xts", u"xtsu"},
      {u"ん", u"n", u"nn"},         {u"ん", u"x", u"xn"},
      {u"ん", u"n'", u"n'"},        {u"じゃ", u"jy", u"jya"},
      {u"じゃ", u"z", u"zya"},      {u"きゃ", u"k", u"kya"},
      {u"じゅ", u"jy", u"jyu"},     {u"しゃ", u"sh", u"sha"},
      {u"カ", u"k", u"(none)"},     {u"きく", u"k", u"(none)"},
      {u"か", u"K", u"(none)"},     {u"", u"", u"(none)"},
      {u"し\0"sv, u"s", u"(none)"}, {u"あいうえお", u"a", u"(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::utf8(std::u16string(c.kana) + u" " + std::u16string(c.typed)));
    EXPECT_EQ(match(c.kana, c.typed), c.expected);
  }
}

TEST_F(KanaRomajiTableTest, AlternativeAtCountsTheSpellingsOfOneKana) {
  EXPECT_EQ(alternative(u"つ", 0), u"tu");
  EXPECT_EQ(alternative(u"つ", 1), u"tsu");
  EXPECT_EQ(alternative(u"つ", 2), u"(none)");
  EXPECT_EQ(alternative(u"つ", -1), u"(none)");
  EXPECT_EQ(alternative(u"じぇ", 2), u"jye");
  char16_t untouched[5] = {u'q', 0};
  // A failed lookup leaves the caller's buffer as it was.
  EXPECT_FALSE(table.alternativeAt(u"ヴ", 0, untouched));
  EXPECT_EQ(untouched[0], u'q');
}

TEST(KanaRomajiImage, SizeDecidesTheEntryCount) {
  const KanaRomajiTable shipped = loadFromResource();
  const auto* bytes = reinterpret_cast<const uint8_t*>(shipped.entries().data());
  struct Case {
    size_t size;
    int32_t entries;
  } cases[] = {{4864, 304}, {4863, 303}, {4843, 302}, {16, 1}, {15, 0}, {0, 0}};
  // An entry takes 16 bytes, two fields of four 2-byte units, and a partial entry at the end is
  // dropped: 4863 / 16 gives 303 with 15 bytes left over. The first entry is あ, so あ matches as
  // soon as one whole entry fits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const KanaRomajiTable table = KanaRomajiTable::fromImage(bytes, c.size);
    EXPECT_EQ(table.entryCount(), c.entries);
    char16_t out[5];
    EXPECT_EQ(table.matchPrefix(u"あ", u"", out), c.entries > 0);
  }
}

TEST(KanaRomajiImage, AMissingImageGivesAnEmptyTable) {
  const KanaRomajiTable table = KanaRomajiTable::fromImage(nullptr, 0);
  char16_t out[5];
  EXPECT_EQ(table.entryCount(), 0);
  EXPECT_FALSE(table.alternativeAt(u"あ", 0, out));
  EXPECT_FALSE(table.matchPrefix(u"あ", u"", out));
  EXPECT_FALSE(table.hasEntry(u"あ"));
}

TEST(KanaRomajiImage, FullFieldsHaveNoTerminator) {
  KanaRomajiEntry entry = {{u'あ', u'い', u'う', u'え'}, {u'a', u'b', u'c', u'd'}};
  const KanaRomajiTable table = KanaRomajiTable::fromImage(&entry, sizeof entry);
  // Filled with "?" to the end, so the string below equals "abcd" only if the lookup writes the
  // terminator into the fifth unit.
  char16_t out[5] = {u'?', u'?', u'?', u'?', u'?'};
  ASSERT_TRUE(table.matchPrefix(u"あいうえ", u"abc", out));
  EXPECT_EQ(std::u16string(out), u"abcd");
}

TEST(KanaRomajiImage, EqualsTheGeneratedResourceFile) {
  std::ifstream file(MIRABO_KANA_TABLE_BIN, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  const KanaRomajiTable table = loadFromResource();
  // Both sizes are asserted before memcmp, which would otherwise read past the shorter side. A
  // file that cannot be opened gives an empty string and stops here too.
  ASSERT_EQ(bytes.size(), 4864u);
  ASSERT_EQ(table.entries().size() * sizeof(KanaRomajiEntry), bytes.size());
  EXPECT_EQ(std::memcmp(table.entries().data(), bytes.data(), bytes.size()), 0);
}

} // namespace
} // namespace mirabo
