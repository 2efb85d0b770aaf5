/*
 * Checks the hiragana that comes out for whole phrases: numbers with counters, compounds, words
 * that depend on their neighbours, and names. Two tests call toHiragana and holdsKanaOrKanji
 * directly; the others hand tables to expectReadings, which sends each text through the shipped
 * engine by way of composed. The expected strings thus rest on the shipped dictionary as well as
 * on the rules, and a change to either can break a row. Many rows form pairs that differ only in
 * the surrounding words, so a rule widened for one is held back by the other.
 */
#include "reading/reading_composer.h"

#include "engine/utf.h"
#include "tests/reading/reading_test_dictionary.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

// A half-width kana and its sound mark merge into one character, ｶﾞ into が. A mark with nothing to
// voice, as after ｱ, stays as a separate ゛. ヷ and its row have no single hiragana counterpart and
// pass through unchanged.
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

// One kana or kanji is enough, as in １２月. The marks 々, 〇 and ー count as well, but ・ does not,
// although it sits in the katakana block.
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

// A day right after a month is a date, so 十二月一日 ends in ついたち, while 一日中 is a span and gives
// いちにちじゅう. Digits keep their form even there: 25日 gives 25にち.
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

// The same characters can be a word or a number: 十分 before 休む is じゅうぶん, enough, but before 後 it is
// じゅっぷん, ten minutes. 二三 shows that digits side by side without a zero are left to the dictionary.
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

// ヴァ becomes ば here, although toHiragana alone gives ゔぁ. The wave dash is read から only between two
// ends of a range, as in 9時〜17時; at the start of 〜まで it stays a symbol.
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
      {"ヶ", "が"},
  });
}

// 不足 is voiced to ぶそく only when joined to a noun; after the particle が it keeps ふそく. Likewise 中 is
// じゅう for a whole body or night, ちゅう for something in progress.
TEST(ReadingComposer, ReadsTheEndsOfCompoundNouns) {
  expectReadings({
      {"人手不足", "ひとでぶそく"},
      {"資金が不足", "しきんがふそく"},
      {"体中が痛い", "からだじゅうがいたい"},
      {"一晩中", "ひとばんじゅう"},
      {"会議中です", "かいぎちゅうです"},
  });
}

// 次 alone has two readings: つぎ when it stands after a list number, as in 1. or ④, and じ when it
// counts or forms a compound. For 降ります the particle decides, が giving ふり and を giving おり.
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

// Some cues stand before the word and some after it. 人気のない is ひとけ before 路地 but にんき before 商品, and
// 今日では is こんにちでは unless なく follows.
TEST(ReadingComposer, ReadsAmbiguousWordsByTheirContext) {
  expectReadings({
      {"このカレーはとても辛い", "このかれーはとてもからい"},
      {"辛い料理が好きだ", "からいりょうりがすきだ"},
      {"味が辛かった", "あじがからかった"},
      {"別れは辛いものだ", "わかれはつらいものだ"},
      {"辛いことがあった", "つらいことがあった"},
      {"あの方が先生です", "あのかたがせんせいです"},
      {"20代の方が対象です", "20だいのかたがたいしょうです"},
      {"あの店の方が安い", "あのみせのほうがやすい"},
      {"この方がいい", "このほうがいい"},
      {"駅の方へ歩く", "えきのほうへあるく"},
      {"夜の公園は人気がなかった", "よるのこうえんはひとけがなかった"},
      {"人気のない路地", "ひとけのないろじ"},
      {"人気のない商品", "にんきのないしょうひん"},
      {"この店は人気がある", "このみせはにんきがある"},
      {"市場で新鮮な魚を買った", "いちばでしんせんなさかなをかった"},
      {"株式市場が大きく動いた", "かぶしきしじょうがおおきくうごいた"},
      {"市場調査の結果", "しじょうちょうさのけっか"},
      {"両国で相撲を観戦した", "りょうごくですもうをかんせんした"},
      {"両国の首脳が会談した", "りょうこくのしゅのうがかいだんした"},
      {"一日に三回薬を飲む", "いちにちにさんかいくすりをのむ"},
      {"風邪薬を飲む", "かぜぐすりをのむ"},
      {"一日中家にいた", "いちにちじゅういえにいた"},
      {"専門家に聞く", "せんもんかにきく"},
      {"今日では誰もが持つ", "こんにちではだれもがもつ"},
      {"今日ではなく明日", "きょうではなくあした"},
      {"今日は晴れ", "きょうははれ"},
      {"生物は早めに食べてください", "なまものははやめにたべてください"},
      {"生物の授業", "せいぶつのじゅぎょう"},
  });
}

// The given name settles the surname: 羽生 is はにゅう before 結弦 and はぶ before 善治.
TEST(ReadingComposer, ReadsNamesOfPeopleAndPlaces) {
  expectReadings({
      {"大谷翔平選手", "おおたにしょうへいせんしゅ"},
      {"羽生結弦さん", "はにゅうゆづるさん"},
      {"羽生善治", "はぶよしはる"},
      {"藤井聡太竜王", "ふじいそうたりゅうおう"},
      {"横綱の照ノ富士", "よこづなのてるのふじ"},
      {"佐々木朗希投手", "ささきろうきとうしゅ"},
      {"三十三間堂", "さんじゅうさんげんどう"},
      {"首里城と那覇", "しゅりじょうとなは"},
      {"鶴岡八幡宮", "つるがおかはちまんぐう"},
      {"京都市下京区烏丸通七条下ル", "きょうとししもぎょうくからすまどおりしちじょうさがる"},
  });
}

// Minutes before の, and the counters whose sound changes, for every last digit.
TEST(ReadingComposer, ReadsCountersAfterEveryDigit) {
  // 0分 takes ふん but 10分 takes ぷん, so the last digit alone is not enough. The fraction rows keep の
  // from deciding by itself: 3分の1 is ぶん, 3分の距離 is ぷん.
  expectReadings({
      {"徒歩0分の距離", "とほ0ふんのきょり"},   {"徒歩1分の距離", "とほ1ぷんのきょり"},
      {"徒歩2分の距離", "とほ2ふんのきょり"},   {"徒歩3分の距離", "とほ3ぷんのきょり"},
      {"徒歩4分の距離", "とほ4ぷんのきょり"},   {"徒歩5分の距離", "とほ5ふんのきょり"},
      {"徒歩6分の距離", "とほ6ぷんのきょり"},   {"徒歩7分の距離", "とほ7ふんのきょり"},
      {"徒歩8分の距離", "とほ8ぷんのきょり"},   {"徒歩9分の距離", "とほ9ふんのきょり"},
      {"徒歩10分の距離", "とほ10ぷんのきょり"}, {"3分の1", "3ぶんの1"}, {"幅の1000分の", "はばの1000ぶんの"},
      {"十分の一", "じゅうぶんのいち"},         {"0敗", "0はい"},
      {"1敗", "1ぱい"},                         {"2敗", "2はい"},
      {"3敗", "3ぱい"},                         {"5敗", "5はい"},
      {"6敗", "6ぱい"},                         {"7敗", "7はい"},
      {"8敗", "8ぱい"},                         {"9敗", "9はい"},
      {"10敗", "10ぱい"},                       {"一敗", "いっぱい"},
      {"住宅2棟", "じゅうたく2とう"},           {"一棟", "いっとう"},
      {"6勝", "6しょう"},                       {"一勝", "いっしょう"},
      {"1品", "1ぴん"},                         {"三品", "さんぴん"},
      {"1球", "1きゅう"},                       {"一球", "いっきゅう"},
      {"7場所", "7ばしょ"},                     {"米2合", "こめ2ごう"},
  });
}

} // namespace
} // namespace mirabo
