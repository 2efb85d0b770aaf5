/*
 * Runs the whole reading engine on the shipped dictionary, from single characters up to very long
 * and random text. It compares the composed reading with the raw one, checks what the service
 * around the engine answers for blank text or without an engine, and confirms that dividing a text
 * among workers changes no line. Most tests share the one engine that shippedEngine returns; the
 * service tests load their own because the service takes ownership.
 */
#include "reading/reading_engine.h"

#include "engine/utf.h"
#include "prep/preparation_work.h"
#include "prep/user_readings.h"
#include "tests/prep/ordinary_text.h"
#include "tests/reading/reading_test_dictionary.h"

#include <gtest/gtest.h>

#include <random>

namespace mirabo {
namespace {

using testing::shippedEngine;

std::string readingOf(std::string_view utf8) {
  std::u16string out;
  shippedEngine().reading(utf8ToUtf16(utf8), out);
  return utf16ToUtf8(out);
}

std::string rawReadingOf(std::string_view utf8) {
  std::u16string out;
  shippedEngine().rawReading(utf8ToUtf16(utf8), out);
  return utf16ToUtf8(out);
}

// The same answers in every build: these run natively and under Wine on the shipped file.
TEST(ReadingEngine, ReadsSentencesAsHiraganaKeepingDigitsLettersAndSymbols) {
  const struct {
    const char* text;
    const char* reading;
  } cases[] = {
      {"今日はいい天気ですね。", "きょうはいいてんきですね。"},
      {"２０２４年のＡＩ", "２０２４ねんのＡＩ"},
      {"ｶﾞｯｺｳへ行く", "がっこうへいく"},
      {"私はコンピューターでC++を書きます。", "わたしはこんぴゅーたーでC++をかきます。"},
      {"東京都に住んでいます", "とうきょうとにすんでいます"},
      {"  二つの  空白", "  ふたつの  くうはく"},
      {"ヴァイオリン", "ばいおりん"},
      {"猫が\n犬と\r\n", "ねこが\nいぬと\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readingOf(c.text), c.reading);
  }
}

// Raw output is katakana with the digits read out. Spaces at the end are dropped and inner ones
// kept, and a surface the dictionary does not know, here half-width ｶﾞｯｺｳ, comes back as written.
TEST(ReadingEngine, RawReadingKeepsKatakanaUnknownSurfacesAndInnerWhitespace) {
  EXPECT_EQ(rawReadingOf("今日は ２０２４年のＡＩ  "), "キョウハ ニゼロニヨンネンノエイアイ");
  EXPECT_EQ(rawReadingOf("\tｶﾞｯｺｳ"), "\tｶﾞｯｺｳ");
  EXPECT_EQ(rawReadingOf("   "), "");
}

// は and へ must keep their spelling; the spoken forms わ and え would be wrong here.
TEST(ReadingEngine, OneHiraganaOrPunctuationReadsAsItself) {
  for (const char* c :
       {"は", "へ", "を", "ゐ", "ゔ", "、", "。", "「", "」", "！", "？", "・", "!", "."}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(readingOf(c), c);
  }
}

// The output starts with stale text to show that a refusal also clears it. A service built on a
// null engine refuses even a real word instead of failing.
TEST(ReadingEngine, ServiceAnswersNothingForEmptyOrBlankText) {
  BuiltInReadingService service(loadReadingEngine(testing::kShippedDictionary));
  std::u16string reading = u"stale";
  EXPECT_FALSE(service.readingOf(u"", reading));
  EXPECT_TRUE(reading.empty());
  EXPECT_FALSE(service.readingOf(u"   ", reading));
  EXPECT_TRUE(service.readingOf(u"猫", reading));
  EXPECT_EQ(reading, u"ねこ");
  BuiltInReadingService without(nullptr);
  EXPECT_FALSE(without.readingOf(u"猫", reading));
}

TEST(ReadingEngine, AnyUnitsGiveAReadingWithoutFailing) {
  std::u16string out;
  ReadingEngine& engine = shippedEngine();
  // Lone surrogates of either kind, at the start, the end and between words.
  for (std::u16string text : {std::u16string(u"\xD800"), std::u16string(u"\xDC00猫"),
                              std::u16string(u"猫\xD83D"), std::u16string(u"あ\xDE00\xD800い")}) {
    engine.reading(text, out);
    engine.rawReading(text, out);
  }
  EXPECT_EQ(readingOf("猫😀犬"), "ねこ😀いぬ");

  // The fixed seed yields the same units in every build, since the standard defines this
  // generator's output. 1 << 19 units of two bytes make one megabyte. The values run from 1 to
  // 0xFFFF, so null is left out while surrogates in any order are included.
  std::mt19937 random(20241222);
  std::u16string megabyte(1 << 19, u'\0');
  for (char16_t& u : megabyte) u = static_cast<char16_t>(1 + random() % 0xFFFF);
  EXPECT_TRUE(engine.reading(megabyte, out));

  std::u16string longLine;
  while (longLine.size() < 100000) longLine += u"吾輩は猫である。名前はまだ無い。ABC 123 ｶﾀｶﾅ ";
  EXPECT_TRUE(engine.reading(longLine, out));
  // The first 20 units are exactly the two opening sentences, which proves that a long line is
  // still analyzed and not just passed through.
  EXPECT_EQ(out.substr(0, 20), u"わがはいはねこである。なまえはまだない。");
  engine.rawReading(std::u16string(100000, u'a'), out);
  EXPECT_EQ(out, std::u16string(100000, u'a'));
}

class NoProgress final : public PreparationProgress {
public:
  void setTotal(int32_t) override {}
  void show(int32_t) override {}
};

// Workers share the dictionary and read a long text, the user's words put in, exactly as one
// engine does.
TEST(ReadingEngine, WorkersReadALongTextAsOneEngineDoes) {
  // Declared before service, which is given its address, so that the engine is destroyed after it.
  BuiltInReadingService engine(loadReadingEngine(testing::kShippedDictionary));
  UserReadings mine = parseUserReadings("図書館\tとしょかん\n駅\tえき\n");
  CorrectedReadings service(mine, &engine);
  const std::u16string text = ordinaryText(200000);
  FixedClock clock;
  TypingRun serial(clock), parallel(clock);
  NoProgress progress;
  // The loop has no body because step does the work and returns false once nothing is left. The
  // last argument is the number of workers, 1 here and 4 below.
  for (auto work = makeNewTextWork(text, &service, serial, progress, 1); work->step();) {
  }
  for (auto work = makeNewTextWork(text, &service, parallel, progress, 4); work->step();) {
  }
  // Equal counts must be asserted first, as the loop uses one index for both runs. The lower bound
  // guards against a text too short to test the division of work.
  ASSERT_EQ(parallel.lineCount(), serial.lineCount());
  ASSERT_GT(serial.lineCount(), 1000);
  for (int32_t i = 0; i < serial.lineCount(); ++i)
    ASSERT_EQ(parallel.lineAt(i)->reading(), serial.lineAt(i)->reading()) << i;
}

} // namespace
} // namespace mirabo
