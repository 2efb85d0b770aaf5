#include "engine/kana_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/kana_romaji_table.h"
#include "tests/engine/test_text.h"

namespace mirabo {
namespace {

// One key per scan code and position, and no two keys typing the same kana: a key is known by
// its kana alone.
TEST(KanaLayoutTest, KeysAndLegendsAreUnique) {
  std::set<uint8_t> scanCodes;
  std::set<std::string> positions;
  std::set<char16_t> legends;
  for (const JisKey& key : jisKeys()) {
    EXPECT_TRUE(scanCodes.insert(key.scanCode).second) << key.position;
    EXPECT_TRUE(positions.insert(key.position).second) << key.position;
    if (key.kana) {
      EXPECT_TRUE(legends.insert(key.kana).second) << key.position;
    }
    if (key.shiftedKana) {
      EXPECT_TRUE(legends.insert(key.shiftedKana).second) << key.position;
    }
  }
  EXPECT_EQ(legends.size(), 48u + 15u);
}

// Every kana of the romaji table has keys; the marks follow only a kana that takes them.
TEST(KanaLayoutTest, EveryKanaOfTheTableHasKeys) {
  const KanaRomajiTable table = programRomajiTable();
  for (char16_t c = u'ぁ'; c <= u'ん'; ++c) {
    if (!table.hasEntry({&c, 1})) continue;
    SCOPED_TRACE(test::utf8({&c, 1}));
    const std::u16string_view k = kanaKeysOf(c);
    ASSERT_FALSE(k.empty());
    for (char16_t legend : k) EXPECT_NE(countedLetterOfGuideUnit(legend), 0);
    if (k.size() == 2) {
      EXPECT_TRUE(k[1] == u'゛' || k[1] == u'゜');
    }
  }
  for (char16_t c : std::u16string_view(u"ー、。「」・"))
    EXPECT_EQ(kanaKeysOf(c), std::u16string_view(&c, 1));
  // Not on the layout: typed as the table spells them, where it has them.
  for (char16_t c : std::u16string_view(u"ゔゐゑゎＡ!a")) EXPECT_TRUE(kanaKeysOf(c).empty());
}

TEST(KanaLayoutTest, KeyCodesTypeTheirKanaAndASCII) {
  struct Case {
    const char* keys;
    char16_t kana, ascii, counted;
  } cases[] = {
      {"E03", u'あ', '3', '3'},   {"S-E03", u'ぁ', '#', '#'}, {"E10", u'わ', '0', '0'},
      {"S-E10", u'を', 0, '0'},   {"C01", u'ち', 'a', 'a'},   {"S-C01", u'ち', 'A', 'A'},
      {"B11", u'ろ', '\\', '_'},  {"S-B11", u'ろ', '_', '_'}, {"E13", u'ー', '\\', '\\'},
      {"S-E13", u'ー', '|', '|'}, {"D11", u'゛', '@', '@'},   {"S-D12", u'「', '{', '{'},
      {"A03", 0, ' ', ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::u16string codes;
    ASSERT_TRUE(parseKanaKeys(c.keys, &codes));
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(kanaOfCode(codes[0]), c.kana);
    EXPECT_EQ(asciiOfCode(codes[0]), c.ascii);
    EXPECT_EQ(countedLetterOfCode(codes[0]), c.counted);
  }
  // A character outside the layout is itself.
  EXPECT_EQ(kanaOfCode(u'a'), 0);
  EXPECT_EQ(asciiOfCode(u'a'), u'a');
  EXPECT_EQ(asciiOfCode(u'\r'), 0);
  EXPECT_EQ(countedLetterOfCode(u'\r'), u'\r');
  // Codes of the private range that name no key are no key.
  EXPECT_EQ(jisKeyOfCode(kanaKeyCode(0x01, false)), nullptr);
  EXPECT_EQ(jisKeyOfCode(0xE200 | 0x1E), nullptr);
}

TEST(KanaLayoutTest, LettersNameTheirKeysLegends) {
  struct Case {
    char16_t letter, legend;
  } cases[] = {{'t', u'か'}, {'#', u'ぁ'}, {'0', u'わ'}, {'_', u'ろ'}, {'\\', u'ー'},
               {'A', 0},     {'!', 0},     {' ', 0},     {'{', u'「'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)));
    EXPECT_EQ(kanaLegendOfLetter(c.letter), c.legend);
  }
}

TEST(KanaLayoutTest, KeyNotation) {
  std::u16string codes;
  EXPECT_TRUE(parseKanaKeys("  D05   S-E07 ", &codes));
  EXPECT_EQ(codes, (std::u16string{kanaKeyCode(0x14, false), kanaKeyCode(0x08, true)}));
  EXPECT_TRUE(parseKanaKeys("", &codes));
  EXPECT_TRUE(codes.empty());
  for (const char* bad : {"D13", "s-D05", "S-", "D05,D06", "d05"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseKanaKeys(bad, &codes));
  }
}

// The scan code of a key message, whatever the repeat count and flags around it.
TEST(KanaLayoutTest, KeyMessagesGiveTheirKeysCodes) {
  struct Case {
    uint32_t lParam;
    bool shifted;
    std::optional<char16_t> code;
  } cases[] = {
      {0x00140001, false, kanaKeyCode(0x14, false)}, // T: か
      {0x40140005, true, kanaKeyCode(0x14, true)},   // repeated, Shift held
      {0xC0730001, false, kanaKeyCode(0x73, false)}, // ろ, key going up
      {0x007D0001, true, kanaKeyCode(0x7D, true)},   // ¥
      {0x01350001, false, std::nullopt},             // the keypad's "/"
      {0x001C0001, false, std::nullopt},             // Enter
      {0x00010001, false, std::nullopt},             // Esc
      {0x00000001, false, std::nullopt},             // no scan code (a character from an IME)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lParam);
    EXPECT_EQ(kanaKeyCodeOfKeyMessage(c.lParam, c.shifted), c.code);
  }
}

} // namespace
} // namespace mirabo
