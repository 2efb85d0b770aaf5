// Kana input: a line typed key by key on the JIS kana layout, keys given by their positions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kana_layout.h"
#include "engine/typing_line.h"
#include "tests/engine/test_text.h"

namespace mirabo {
namespace {

// Turns positions such as "D05 S-E07" into one code per key, "S-" meaning with Shift. The check is
// an EXPECT because an ASSERT cannot be used in a function that returns a value.
std::u16string keys(std::string_view positions) {
  std::u16string codes;
  EXPECT_TRUE(parseKanaKeys(positions, &codes)) << positions;
  return codes;
}

class KanaLineTest : public ::testing::Test {
protected:
  // The input method is set before build, since the guide made there depends on it: か゛ for が here,
  // where romaji has "ga". Each call destroys the line before it, so a reference from an earlier
  // call must not be used again.
  TypingLine& startedLine(std::u16string_view reading) {
    line = std::make_unique<TypingLine>(clock);
    line->inputMethod = InputMethod::Kana;
    line->build(reading, u"表示");
    line->start();
    return *line;
  }
  // '+' accepted, '-' missed, one per key.
  std::string typeAll(std::u16string_view codes) {
    std::string results;
    for (char16_t code : codes) results += line->typeKey(code) ? '+' : '-';
    return results;
  }

  FixedClock clock;
  std::unique_ptr<TypingLine> line;
};

TEST_F(KanaLineTest, TheGuideShowsTheKeysAsKana) {
  // A voiced or semi-voiced kana becomes its base and a mark, because it takes two keys.
  // Full-width letters, digits, symbols and the wide space become ASCII, one unit for one.
  struct Case {
    std::u16string_view reading, guide;
  } cases[] = {
      {u"がっこう", u"か゛っこう"},
      {u"ぱんぷきん", u"は゜んふ゜きん"},
      {u"きゃっぷ", u"きゃっふ゜"},
      {u"らーめん", u"らーめん"},
      {u"「はい」、を。・", u"「はい」、を。・"},
      {u"abc 12", u"abc 12"},
      {u"ＡＢＣ１！　", u"ABC1! "},
      {u"ぢづでどばびぶべぼ", u"ち゛つ゛て゛と゛は゛ひ゛ふ゛へ゛ほ゛"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::utf8(c.reading));
    const TypingLine& l = startedLine(c.reading);
    EXPECT_EQ(l.guide(), c.guide);
    EXPECT_EQ(l.guideDisplay(), c.guide);
    // Segments follow the units of the reading, not the keys: がっこう has 4 segments although its
    // guide has 5 units.
    ASSERT_EQ(l.segments().size(), c.reading.size());
  }
}

TEST_F(KanaLineTest, KeysAdvanceTheLine) {
  // Each character of results answers the key at the same place in positions. For ぱ typed with
  // "C04 D11 D12", は is accepted, ゛ is missed and ゜ is accepted, which gives "+-+": a miss leaves
  // the base kana typed, so only the mark is still due.
  struct Case {
    const char* name;
    std::u16string_view reading;
    std::string_view positions;
    std::string results;
    bool finished;
  } cases[] = {
      {"voiced: base then ゛", u"が", "D05 D11", "++", true},
      {"semi-voiced: base then ゜", u"ぱ", "C04 D12", "++", true},
      {"a miss on the ゛ key where ゜ is due", u"ぱ", "C04 D11 D12", "+-+", true},
      {"a miss on the ゜ key where ゛ is due", u"が", "D05 D12 D11", "+-+", true},
      {"゛ before its kana is a miss", u"が", "D11 D05 D11", "-++", true},
      {"the base kana alone leaves it unfinished", u"が", "D05", "+", false},
      {"small kana with Shift", u"ちゃ", "C01 S-E07", "++", true},
      {"small kana without Shift is a miss", u"ちゃ", "C01 E07 S-E07", "+-+", true},
      {"small tsu with Shift", u"きって", "C05 S-B01 D02", "+++", true},
      {"つ where っ is due", u"きって", "C05 B01", "+-", false},
      {"を is Shift with わ", u"をわ", "E10 S-E10 E10", "-++", true},
      {"long vowel ー on its own key", u"らーめん", "D09 E13 B10 D06", "++++", true},
      {"brackets and punctuation", u"「はい」、。・", "S-D12 C04 D03 S-C12 S-B08 S-B09 S-B10",
       "+++++++", true},
      {"the unshifted keys of 「、", u"「、", "D12 S-D12 B08 S-B08", "-+-+", true},
      {"Shift with a key without a shifted kana types its kana", u"ぬふ", "S-E01 S-E02", "++",
       true},
      {"digits and Latin letters are the keys' ASCII", u"abc 12", "C01 B05 B03 A03 E01 E02",
       "++++++", true},
      {"capitals with Shift", u"Ab", "C01 S-C01 B05", "-++", true},
      {"full-width letters, digits and symbols as the table spells them", u"Ａ１！",
       "S-C01 E01 S-E01", "+++", true},
      {"the ろ key is ろ, the ¥ key ー", u"ろー", "E13 B11 B11 E13", "-+-+", true},
      {"backslash is the ¥ key's ASCII; underscore Shift with ろ", u"\\_", "E13 S-B11", "++", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypingLine& l = startedLine(c.reading);
    EXPECT_EQ(typeAll(keys(c.positions)), c.results);
    EXPECT_EQ(l.finished, c.finished);
    const auto accepted = std::count(c.results.begin(), c.results.end(), '+');
    EXPECT_EQ(l.misses, static_cast<int32_t>(c.results.size() - accepted));
    // Keystrokes are recorded when a line finishes, so an unfinished case checks only its misses.
    // The kana guide has one unit per key, so on a finished line the typed text equals it.
    if (c.finished) {
      EXPECT_EQ(l.keystrokes, accepted);
      EXPECT_EQ(l.typedText(), l.guide());
    }
  }
}

// Keys that are not keys of the layout (Enter, a keypad digit, a character from an IME) never
// type a kana; a printable ASCII character types the text's ASCII.
TEST_F(KanaLineTest, KeysOutsideTheLayout) {
  // The character t misses か, and so does か itself when it arrives as a character: only the code
  // of the key that carries か types it.
  struct Case {
    std::u16string_view reading;
    std::u16string_view codes;
    std::string results;
  } cases[] = {
      {u"か", u"t\r\u304B", "---"},
      {u"1a", u"1a", "++"},
      {u"1", u"\r", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::utf8(c.reading));
    startedLine(c.reading);
    EXPECT_EQ(typeAll(c.codes), c.results);
  }
}

// The guide as shown advances by key: typed keys are the leading part, the rest as guided.
TEST_F(KanaLineTest, TheDisplayAdvancesByKey) {
  TypingLine& l = startedLine(u"がくせい");
  struct Step {
    std::string_view position;
    bool accepted;
    int typedLength;
  } steps[] = {{"D05", true, 1}, {"D12", false, 1}, {"D11", true, 2},
               {"C06", true, 3}, {"D10", true, 4},  {"D03", true, 5}};
  // The missed D12 leaves the typed length at 1, and D11 then moves it to 2. The display stays the
  // same throughout because these keys never change the spelling, unlike in romaji.
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.position));
    EXPECT_EQ(l.typeKey(keys(s.position)[0]), s.accepted);
    TypingLineView view;
    ASSERT_TRUE(l.view(&view));
    EXPECT_EQ(view.typedLength, s.typedLength);
    EXPECT_EQ(view.guideDisplay, u"か゛くせい");
  }
  EXPECT_TRUE(l.finished);
  EXPECT_EQ(l.keystrokes, 5);
  EXPECT_EQ(l.misses, 1);
}

TEST_F(KanaLineTest, ASentenceTypedWhole) {
  TypingLine& l = startedLine(u"きょうは、いいてんきですね。ぱーてぃーにいきましょう!");
  // The space that ends the first literal keeps S-B09 and C04 apart once the two literals are
  // joined. で and ぱ take two keys each here.
  const std::u16string codes =
      keys("C05 S-E09 E04 C04 S-B08 D03 D03 D02 D06 C05 D02 D11 D04 B08 S-B09 "
           "C04 D12 E13 D02 S-D03 E13 D08 D03 C05 C07 C03 S-E09 E04 S-E01");
  EXPECT_EQ(typeAll(codes), std::string(codes.size(), '+'));
  EXPECT_TRUE(l.finished);
  EXPECT_EQ(l.keystrokes, static_cast<int32_t>(codes.size()));
  EXPECT_EQ(l.misses, 0);
}

// Whatever key codes arrive, the line stays inside its buffers (the sanitizers watch).
TEST_F(KanaLineTest, AnyKeyCodeStaysInBounds) {
  TypingLine& l = startedLine(u"がっこう「ＡＢ」ー　abc!");
  // Samples the codes in steps of 7. The counter is wider than char16_t so that it can pass 0xFFFF
  // and end the loop.
  for (uint32_t code = 0; code <= 0xFFFF && !l.finished; code += 7)
    l.typeKey(static_cast<char16_t>(code));
  // The layout's own keys follow, without and with Shift, since the sampling need not hit them.
  for (const JisKey& key : jisKeys()) {
    l.typeKey(kanaKeyCode(key.scanCode, false));
    l.typeKey(kanaKeyCode(key.scanCode, true));
  }
  EXPECT_LE(l.typedText().size(), l.guide().size());
}

} // namespace
} // namespace mirabo
