/*
 * Checks how Japanese numbers become hiragana, alone and with a counter behind them. Readings
 * after a number go through read, which looks the counter up by its text and passes it on to
 * readNumber; the remaining tests call isNumber, numberLength, readWhat and counterAt directly.
 * Kanji numbers are spelled out in full, while digits stay as written and only steer the sound of
 * what follows them.
 */
#include "reading/numerals.h"

#include "engine/utf.h"

#include <gtest/gtest.h>

namespace mirabo::numerals {
namespace {

// An empty counter means a bare number and reaches readNumber as a null pointer. A counter that
// the table lacks returns a marker instead, which equals no expected reading, so the case fails
// visibly rather than passing as a bare number.
std::string read(const char* number, const char* counter, bool inDate = false) {
  const std::u16string n = utf8ToUtf16(number);
  const counters::Counter* c = *counter ? counters::counterAt(utf8ToUtf16(counter)) : nullptr;
  if (*counter && !c) return "(no counter)";
  std::u16string out;
  readNumber(n, c, inDate, out);
  return utf16ToUtf8(out);
}

// A leading 一 matters before 千万: 千万 gives せんまん, 一千万 gives いっせんまん. Digits written with 〇 are read
// by value, so 二〇二四 becomes 2024, にせんにじゅうよん, but leading zeros are spelled one by one, as in 〇〇七.
TEST(Numerals, KanjiNumbersAreReadInFull) {
  const struct {
    const char* number;
    const char* reading;
  } cases[] = {
      {"一", "いち"},
      {"十", "じゅう"},
      {"二十五", "にじゅうご"},
      {"三百", "さんびゃく"},
      {"六百", "ろっぴゃく"},
      {"八百", "はっぴゃく"},
      {"三千", "さんぜん"},
      {"八千", "はっせん"},
      {"一万", "いちまん"},
      {"万", "まん"},
      {"億", "おく"},
      {"千万", "せんまん"},
      {"一千万", "いっせんまん"},
      {"百万", "ひゃくまん"},
      {"一億二千万", "いちおくにせんまん"},
      {"一兆", "いっちょう"},
      {"二〇二四", "にせんにじゅうよん"},
      {"〇", "ぜろ"},
      {"〇〇七", "ぜろぜろなな"},

  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(read(c.number, ""), c.reading);
  }
}

// Both sides may change: 一 with 本 turns into いっ and ほん into ぽん. The rows for 四 hold its three
// forms apart, よん before 枚, よ before 人 and し before 月. Irregular words apply to the whole number
// only, so 一人 is ひとり but 十一人 is じゅういちにん.
TEST(Numerals, CountersChangeTheirSoundAfterKanjiNumbers) {
  const struct {
    const char* number;
    const char* counter;
    const char* reading;
  } cases[] = {
      {"一", "本", "いっぽん"},         {"二", "本", "にほん"},
      {"三", "本", "さんぼん"},         {"六", "本", "ろっぽん"},
      {"八", "本", "はっぽん"},         {"十", "本", "じゅっぽん"},
      {"百", "本", "ひゃっぽん"},       {"千", "本", "せんぼん"},
      {"一", "杯", "いっぱい"},         {"三", "杯", "さんばい"},
      {"三", "匹", "さんびき"},         {"一", "分", "いっぷん"},
      {"二", "分", "にふん"},           {"三", "分", "さんぷん"},
      {"四", "分", "よんぷん"},         {"五", "分", "ごふん"},
      {"十", "個", "じゅっこ"},         {"六", "個", "ろっこ"},
      {"三", "階", "さんがい"},         {"三", "回", "さんかい"},
      {"一", "冊", "いっさつ"},         {"六", "冊", "ろくさつ"},
      {"三", "足", "さんぞく"},         {"一", "ヶ月", "いっかげつ"},
      {"一", "丁目", "いっちょうめ"},   {"三", "枚", "さんまい"},
      {"四", "枚", "よんまい"},         {"四", "人", "よにん"},
      {"一", "人", "ひとり"},           {"二", "人", "ふたり"},
      {"十一", "人", "じゅういちにん"}, {"四", "時", "よじ"},
      {"七", "時", "しちじ"},           {"九", "時", "くじ"},
      {"四", "月", "しがつ"},           {"七", "月", "しちがつ"},
      {"九", "月", "くがつ"},           {"四", "年", "よねん"},
      {"四", "円", "よえん"},           {"四百", "円", "よんひゃくえん"},
      {"二十", "歳", "はたち"},         {"一", "歳", "いっさい"},
      {"三", "つ", "みっつ"},           {"四", "字", "よじ"},
      {"四", "時間", "よじかん"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + c.counter);
    EXPECT_EQ(read(c.number, c.counter), c.reading);
  }
}

// The inDate flag decides between ついたち, the first of the month, and いちにち, one day. It must not
// reach 日間: 一日間 stays いちにちかん even with the flag set.
TEST(Numerals, DaysHaveTheirOwnReadings) {
  const struct {
    const char* number;
    const char* counter;
    bool inDate;
    const char* reading;
  } cases[] = {
      {"一", "日", false, "いちにち"},        {"一", "日", true, "ついたち"},
      {"二", "日", false, "ふつか"},          {"四", "日", false, "よっか"},
      {"七", "日", false, "なのか"},          {"八", "日", false, "ようか"},
      {"九", "日", false, "ここのか"},        {"十", "日", false, "とおか"},
      {"十一", "日", true, "じゅういちにち"}, {"十四", "日", true, "じゅうよっか"},
      {"十七", "日", true, "じゅうしちにち"}, {"十九", "日", true, "じゅうくにち"},
      {"二十", "日", false, "はつか"},        {"二十四", "日", true, "にじゅうよっか"},
      {"三", "日間", false, "みっかかん"},    {"二", "日目", false, "ふつかめ"},
      {"一", "日間", true, "いちにちかん"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + c.counter);
    EXPECT_EQ(read(c.number, c.counter, c.inDate), c.reading);
  }
}

// The sound follows the end of the number as it would be spoken: 10 ends like じゅっ, so 分 gives ぷん,
// and 3万 ends in まん, so 本 gives ぼん. Irregular words are not used after digits, hence 1にち and 2にん.
TEST(Numerals, DigitsStayAsWrittenAndTheCounterFollowsTheirValue) {
  const struct {
    const char* number;
    const char* counter;
    const char* reading;
  } cases[] = {
      {"3", "本", "3ぼん"},
      {"1", "本", "1ぽん"},
      {"10", "分", "10ぷん"},
      {"5", "分", "5ふん"},
      {"1", "日", "1にち"},
      {"2", "人", "2にん"},
      {"4", "時", "4じ"},
      {"12", "月", "12がつ"},
      {"1,000", "円", "1,000えん"},
      {"３", "本", "３ぼん"},
      {"１２", "月", "１２がつ"},
      {"3万", "本", "3まんぼん"},
      {"1億2000万", "円", "1おく2000まんえん"},
      {"2024", "", "2024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + c.counter);
    EXPECT_EQ(read(c.number, c.counter), c.reading);
  }
}

// A zero or a unit is what makes several kanji digits a number: 二〇二四 has 〇 and 二十三 has 十, while 二三
// has neither. A single digit such as 三 counts, an empty string does not.
TEST(Numerals, KanjiDigitsSideBySideAreNoNumberWithoutAZero) {
  for (const char* yes : {"二〇二四", "〇三", "二十三", "三", "123", "２０", "3万"}) {
    SCOPED_TRACE(yes);
    EXPECT_TRUE(isNumber(utf8ToUtf16(yes)));
  }
  for (const char* no : {"二三", "四五", ""}) {
    SCOPED_TRACE(no);
    EXPECT_FALSE(isNumber(utf8ToUtf16(no)));
  }
}

// A comma counts only with three digits after it: 1,000円 gives 5, but 1,00円 stops before the comma
// and gives 1.
TEST(Numerals, NumberLengthTakesCommasOnlyBetweenDigitGroups) {
  const struct {
    const char* text;
    std::size_t length;
  } cases[] = {
      {"1,000円", 5}, {"1,00円", 1}, {"三百円", 2}, {"3万円", 2}, {"円", 0}, {"12,", 2}, {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(numberLength(utf8ToUtf16(c.text)), c.length);
  }
}

TEST(Numerals, WhatBeforeACounterReadsNan) {
  const struct {
    const char* counter;
    const char* reading;
  } cases[] = {{"本", "なんぼん"}, {"階", "なんがい"}, {"分", "なんぷん"},
               {"人", "なんにん"}, {"日", "なんにち"}, {"曜日", "なんようび"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    std::u16string out;
    readWhat(*counters::counterAt(utf8ToUtf16(c.counter)), out);
    EXPECT_EQ(utf16ToUtf8(out), c.reading);
  }
}

// 時 and 日 are counters too, so a lookup that stopped at the first match would cut 時間 and 日目 short.
// Text after the counter is ignored.
TEST(Numerals, CounterAtTakesTheLongestCounter) {
  EXPECT_EQ(utf16ToUtf8(counters::counterAt(u"時間半")->surface), "時間");
  EXPECT_EQ(utf16ToUtf8(counters::counterAt(u"日目に")->surface), "日目");
  EXPECT_EQ(counters::counterAt(u"犬"), nullptr);
  EXPECT_EQ(counters::counterAt(u""), nullptr);
}

} // namespace
} // namespace mirabo::numerals
