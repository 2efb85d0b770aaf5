/*
 * Covers the user's own readings from file text to use: parseUserReadings turns lines into words
 * and counts those it cannot use, and CorrectedReadings puts these words in front of another
 * reading service. A fake service underneath wraps whatever it is given in brackets, so the
 * expected strings show which parts came from the user's words and which were passed down.
 */
#include "prep/user_readings.h"

#include "engine/utf.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

// Reads every piece as "[piece]", so the tests see where the text was cut; "×" cannot be read.
class BracketReadings : public ReadingService {
public:
  bool readingOf(std::u16string_view text, std::u16string& reading) override {
    // Recorded before the check, so pieces that fail are kept too.
    pieces.emplace_back(text);
    if (text.find(u'×') != text.npos) return false;
    reading.assign(1, u'[');
    reading.append(text);
    reading.push_back(u']');
    return true;
  }
  std::vector<std::u16string> pieces;
};

TEST(UserReadings, ParsesWordsAndCountsBadLines) {
  // Tab, spaces and the ideographic space all separate word and reading, and both LF and CR LF end
  // a line. The BOM, the comment and the empty line count neither as words nor as bad lines.
  const UserReadings r = parseUserReadings("\xEF\xBB\xBF# my words\n"
                                           "今日\tこんにち\n"
                                           "山手線  ヤマノテセン\r\n"
                                           "\n"
                                           "明日\u3000あす\n"
                                           "only-a-surface\n"
                                           "漢字\t漢字\n"
                                           "は\tわ\n"
                                           "\xFF\xFE\tあ\n"
                                           "今日\tきょう\n");
  // 今日 stands in two lines but makes one entry, which keeps its first position and takes the later
  // reading.
  ASSERT_EQ(r.words.size(), 3u);
  EXPECT_EQ(utf16ToUtf8(r.words[0].surface), "今日");
  EXPECT_EQ(utf16ToUtf8(r.words[0].reading), "きょう") << "a later line replaces an earlier one";
  EXPECT_EQ(utf16ToUtf8(r.words[1].reading), "やまのてせん") << "katakana become hiragana";
  EXPECT_EQ(utf16ToUtf8(r.words[2].surface), "明日");
  EXPECT_EQ(r.badLines, 4) << "no reading, a kanji reading, a lone hiragana, broken UTF-8";
}

TEST(UserReadings, AnEmptyFileHoldsNothing) {
  for (const char* text : {"", "\n\n", "# only a comment\n"}) {
    const UserReadings r = parseUserReadings(text);
    EXPECT_TRUE(r.words.empty());
    EXPECT_EQ(r.badLines, 0);
  }
}

TEST(CorrectedReadings, PutsTheLongestUserWordInAndReadsTheRestUnderneath) {
  // Declared first so that it outlives the readings object, which is given a pointer to it.
  BracketReadings underneath;
  // The shorter 東京 is listed before 東京都, so taking the first match in file order would fail the
  // first case. In the second case と follows instead of 都, and the shorter word applies. The space
  // between the two 雨 comes through without brackets, so it is not sent underneath.
  CorrectedReadings readings(parseUserReadings("東京\tとうけい\n東京都\tとうきょうと\n雨\tあめ\n"),
                             &underneath);
  const struct {
    const char* text;
    const char* reading;
  } cases[] = {
      {"東京都に雨", "とうきょうと[に]あめ"},
      {"東京と雨", "とうけい[と]あめ"},
      {"雨 雨", "あめ あめ"},
      {"晴れ", "[晴れ]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::u16string reading;
    EXPECT_TRUE(readings.readingOf(utf8ToUtf16(c.text), reading));
    EXPECT_EQ(utf16ToUtf8(reading), c.reading);
  }
}

TEST(CorrectedReadings, FailsWhenAPieceCannotBeRead) {
  BracketReadings underneath;
  CorrectedReadings readings(parseUserReadings("雨\tあめ\n"), &underneath);
  std::u16string reading = u"old";
  // The first 雨 can already be read when × fails. The result must still be empty, holding neither
  // the partial あめ nor the old content.
  EXPECT_FALSE(readings.readingOf(u"雨×雨", reading));
  EXPECT_TRUE(reading.empty());
  CorrectedReadings alone(parseUserReadings("雨\tあめ\n"), nullptr);
  EXPECT_TRUE(alone.readingOf(u"雨雨", reading));
  EXPECT_EQ(utf16ToUtf8(reading), "あめあめ") << "user words need no service underneath";
  // No user word covers this text and there is no service to ask, so the call fails.
  EXPECT_FALSE(alone.readingOf(u"晴れ", reading));
}

} // namespace
} // namespace mirabo
