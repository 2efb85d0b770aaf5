#pragma once
// How counters sound after a number: the table of counters (本, 杯, 分, 日, 人, …) with the
// class of sound change each follows and its special readings, and the readings of the numerals
// themselves. Data only; reading/numerals.cpp applies it.
#include <cstdint>
#include <span>
#include <string_view>

namespace mirabo::counters {

// What the number does to the counter's first sound, and the counter to the number's last.
enum class Sound : std::uint8_t {
  kPlain, // 枚, 円, 年: nothing changes
  kK,     // 個, 回: いっこ ろっこ はっこ じゅっこ ひゃっこ
  kST,    // 冊, 頭: いっさつ はっさつ じゅっさつ
  kH, // 本, 杯, 匹: いっぽん さんぼん ろっぽん はっぽん じゅっぽん, せんぼん なんぼん
  kHP, // 分, 泊, 発: いっぷん さんぷん よんぷん ろっぷん はっぷん じゅっぷん なんぷん
  kP,  // ページ: いっぺーじ ろっぺーじ はっぺーじ じゅっぺーじ
};

// Whole readings for some numbers, looked up by value.
// Whole readings for some numbers, looked up by value. A day's reading replaces the にち at the
// start of the counter's reading (二日目 ふつかめ).
enum class Special : std::uint8_t { kNone, kDay, kPeople, kAge, kThings, kNights };

struct Counter {
  std::u16string_view surface;
  std::u16string_view reading; // hiragana, as after a number that changes nothing (に, ご)
  Sound sound;
  bool voicedAfterThree;     // 階 さんがい, 軒 さんげん, 足 さんぞく (and after 何)
  std::u16string_view four;  // the number 4 before it: よん, よ (よにん), し (しがつ)
  std::u16string_view seven; // なな or しち (しちがつ, しちじ)
  std::u16string_view nine;  // きゅう or く (くがつ, くじ)
  Special special;
  bool period; // a stretch of time: 中 after it reads じゅう (一日中)
};

// The longest counter whose surface starts text; null when none does.
const Counter* counterAt(std::u16string_view text);

// The reading of value and the start of counter c together (ふつか for 二日, ひとり for 一人), or
// empty when the counter has none for it; specialTail gives the rest of the counter (め of 日目).
// inDate is true for a day written right after a month (一日 after 四月 reads ついたち).
std::u16string_view specialReading(const Counter& c, std::uint64_t value, bool inDate);
std::u16string_view specialTail(const Counter& c);

} // namespace mirabo::counters
