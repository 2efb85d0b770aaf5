#include "reading/reading_composer.h"

#include "engine/utf.h"
#include "tests/reading/reading_test_dictionary.h"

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

std::string composed(const char* text) {
  std::u16string out;
  testing::shippedEngine().reading(utf8ToUtf16(text), out);
  return utf16ToUtf8(out);
}

struct Case {
  const char* text;
  const char* reading;
};

void expectReadings(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(composed(c.text), c.reading);
  }
}

TEST(ReadingComposer, ReadsNumbersWithTheirCounters) {
  expectReadings({
      {"一本の鉛筆", "いっぽんのえんぴつ"},
      {"一杯三百円", "いっぱいさんびゃくえん"},
      {"二人で行く", "ふたりでいく"},
      {"十二月一日", "じゅうにがつついたち"},
      {"四月一日から", "しがつついたちから"},
      {"二十日", "はつか"},
      {"12月25日", "12がつ25にち"},
      {"１２月", "１２がつ"},
      {"3本", "3ぼん"},
      {"1,000円", "1,000えん"},
      {"二〇二四年", "にせんにじゅうよねん"},
      {"一日中", "いちにちじゅう"},
      {"三ヶ月", "さんかげつ"},
  });
}

TEST(ReadingComposer, KeepsTheDictionaryWhereANumberIsPartOfAWord) {
  expectReadings({
      {"十分休む", "じゅうぶんやすむ"},
      {"十分後に", "じゅっぷんごに"},
      {"万一の場合", "まんいちのばあい"},
      {"一緒に", "いっしょに"},
      {"一つ", "ひとつ"},
      {"二三のコマンド", "にさんのこまんど"},
      {"億万長者", "おくまんちょうじゃ"},
      {"九十九", "きゅうじゅうきゅう"},
      {"三百", "さんびゃく"},
  });
}

TEST(ReadingComposer, ReadsWhatAsNanBeforeCountersAndSomeParticles) {
  expectReadings({
      {"何曜日", "なんようび"},
      {"何本", "なんぼん"},
      {"何の話", "なんのはなし"},
      {"何か", "なにか"},
      {"何を", "なにを"},
  });
}

TEST(ReadingComposer, MakesReadingsTypable) {
  expectReadings({
      {"昔々", "むかしむかし"},
      {"ヴァイオリン", "ばいおりん"},
      {"ヴィーナス", "びーなす"},
      {"ﾃﾞｰﾀﾍﾞｰｽ", "でーたべーす"},
      {"就活でいそがしい", "しゅうかつでいそがしい"},
      {"5℃", "5ど"},
      {"10㎞", "10きろめーとる"},
      {"①と②", "いちとに"},
      {"第Ⅱ部", "だいにぶ"},
      {"9時〜17時", "9じから17じ"},
      {"①〜③", "いちからさん"},
      {"〜まで", "〜まで"},
      {"3×4", "3かける4"},
      {"±5", "ぷらすまいなす5"},
      {"ウヰスキー", "ういすきー"},
  });
}

TEST(ReadingComposer, ReadsTheEndsOfCompoundNouns) {
  expectReadings({
      {"人手不足", "ひとでぶそく"},
      {"資金が不足", "しきんがふそく"},
      {"体中が痛い", "からだじゅうがいたい"},
      {"一晩中", "ひとばんじゅう"},
      {"会議中です", "かいぎちゅうです"},
  });
}

TEST(ReadingComposer, ReadsSomeWordsByTheWordsAroundThem) {
  expectReadings({
      {"1. 次のコマンド", "1. つぎのこまんど"},
      {"④次へ", "よんつぎへ"},
      {"第3次", "だい3じ"},
      {"1 次制御", "1 じせいぎょ"},
      {"次行に続く", "じぎょうにつづく"},
      {"雨が降ります", "あめがふります"},
      {"電車を降ります", "でんしゃをおります"},
      {"お腹が空いた", "おなかがすいた"},
      {"席が空いている", "せきがあいている"},
      {"第二次世界大戦", "だいにじせかいたいせん"},
  });
}

} // namespace
} // namespace mirabo
