#include "reading/reading_composer.h"

#include "engine/utf.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

TEST(ReadingComposer, KatakanaBecomesHiragana) {
  const struct {
    const char* text;
    const char* hiragana;
  } cases[] = {
      {"カタカナ", "かたかな"},           {"コンピューター", "こんぴゅーたー"},
      {"ヴァヵヶ", "ゔぁゕゖ"},           {"ヽヾ・", "ゝゞ・"},
      {"ヷヸヹヺ", "ヷヸヹヺ"},           {"ｶﾞｯｺｳ", "がっこう"},
      {"ﾊﾟﾋﾞｳﾞｦﾝｰ", "ぱびゔをんー"},      {"ﾞﾟｱﾞ", "゛゜あ゛"},
      {"漢字ABC１２３", "漢字ABC１２３"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf16ToUtf8(toHiragana(utf8ToUtf16(c.text))), c.hiragana);
  }
}

TEST(ReadingComposer, KanaOrKanjiDecidesWhetherTheReadingIsUsed) {
  for (const char* yes : {"年", "々", "〇", "か", "カ", "ｶ", "ー", "１２月"}) {
    SCOPED_TRACE(yes);
    EXPECT_TRUE(holdsKanaOrKanji(utf8ToUtf16(yes)));
  }
  for (const char* no : {"２０２４", "ＡＩ", "AI", "、", "・", "※", "😀", ""}) {
    SCOPED_TRACE(no);
    EXPECT_FALSE(holdsKanaOrKanji(utf8ToUtf16(no)));
  }
}

} // namespace
} // namespace mirabo
