/*
 * Finds the counter that begins a piece of text and gives the readings that fuse a number with its
 * counter. counterAt picks the row of kCounters with the longest matching surface; the row's
 * sound, four, seven and nine guide a composed reading, and special names one of the small value
 * tables below. specialReading searches that table, and an empty result means number and counter
 * still have to be put together from the row. After a non-empty result, specialTail supplies what
 * is left of the counter. All data is constant and static, so the returned pointers and views stay
 * valid.
 */
#include "reading/counter_table.h"

#include <array>
#include <utility>

namespace mirabo::counters {
namespace {

using S = Sound;
using X = Special;

// surface, reading, sound, voiced after 3, four, seven, nine, special, period
constexpr Counter kCounters[] = {
    {u"本", u"ほん", S::kH, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"杯", u"はい", S::kH, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"匹", u"ひき", S::kH, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"遍", u"へん", S::kH, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"分", u"ふん", S::kHP, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"分目", u"ぶんめ", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"分間", u"ふんかん", S::kHP, false, u"よん", u"なな", u"きゅう", X::kNone, true},
    {u"敗", u"はい", S::kHP, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"品", u"ひん", S::kHP, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"泊", u"はく", S::kHP, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"発", u"はつ", S::kHP, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"歩", u"ほ", S::kHP, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"個", u"こ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"箇", u"か", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"回", u"かい", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"回目", u"かいめ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"階", u"かい", S::kK, true, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"軒", u"けん", S::kK, true, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"件", u"けん", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"球", u"きゅう", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"曲", u"きょく", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"巻", u"かん", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"缶", u"かん", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"課", u"か", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"校", u"こう", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"期", u"き", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"機", u"き", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"基", u"き", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"ヶ月", u"かげつ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, true},
    {u"か月", u"かげつ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, true},
    {u"カ月", u"かげつ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, true},
    {u"ヵ月", u"かげつ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, true},
    {u"ケ月", u"かげつ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, true},
    {u"箇月", u"かげつ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, true},
    {u"ヶ国", u"かこく", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"か国", u"かこく", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"カ国", u"かこく", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"ヵ国", u"かこく", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"ヶ所", u"かしょ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"か所", u"かしょ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"カ所", u"かしょ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"箇所", u"かしょ", S::kK, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"冊", u"さつ", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"歳", u"さい", S::kST, false, u"よん", u"なな", u"きゅう", X::kAge, false},
    {u"才", u"さい", S::kST, false, u"よん", u"なな", u"きゅう", X::kAge, false},
    {u"足", u"そく", S::kST, true, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"週", u"しゅう", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"週間", u"しゅうかん", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, true},
    {u"周", u"しゅう", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"種", u"しゅ", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"種類", u"しゅるい", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"隻", u"せき", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"席", u"せき", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"社", u"しゃ", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"章", u"しょう", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"通", u"つう", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"棟", u"とう", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"勝", u"しょう", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"戦", u"せん", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"頭", u"とう", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"着", u"ちゃく", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"点", u"てん", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"丁目", u"ちょうめ", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"丁", u"ちょう", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"センチ", u"せんち", S::kST, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"ページ", u"ぺーじ", S::kP, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"頁", u"ぺーじ", S::kP, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"パーセント", u"ぱーせんと", S::kP, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"ポイント", u"ぽいんと", S::kP, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"場所", u"ばしょ", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"合", u"ごう", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"枚", u"まい", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"台", u"だい", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"円", u"えん", S::kPlain, false, u"よ", u"なな", u"きゅう", X::kNone, false},
    {u"年", u"ねん", S::kPlain, false, u"よ", u"なな", u"きゅう", X::kNone, true},
    {u"年間", u"ねんかん", S::kPlain, false, u"よ", u"なな", u"きゅう", X::kNone, true},
    {u"年生", u"ねんせい", S::kPlain, false, u"よ", u"なな", u"きゅう", X::kNone, false},
    {u"時", u"じ", S::kPlain, false, u"よ", u"しち", u"く", X::kNone, false},
    {u"時間", u"じかん", S::kPlain, false, u"よ", u"なな", u"く", X::kNone, true},
    {u"時半", u"じはん", S::kPlain, false, u"よ", u"しち", u"く", X::kNone, false},
    {u"月", u"がつ", S::kPlain, false, u"し", u"しち", u"く", X::kNone, false},
    {u"日", u"にち", S::kPlain, false, u"よん", u"しち", u"く", X::kDay, true},
    {u"日間", u"にちかん", S::kPlain, false, u"よん", u"しち", u"く", X::kDay, true},
    {u"日目", u"にちめ", S::kPlain, false, u"よん", u"しち", u"く", X::kDay, false},
    {u"人", u"にん", S::kPlain, false, u"よ", u"しち", u"きゅう", X::kPeople, false},
    {u"名", u"めい", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"度", u"ど", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"番", u"ばん", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"番目", u"ばんめ", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"番線", u"ばんせん", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"秒", u"びょう", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"倍", u"ばい", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"位", u"い", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"代", u"だい", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"号", u"ごう", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"字", u"じ", S::kPlain, false, u"よ", u"なな", u"きゅう", X::kNone, false},
    {u"文字", u"もじ", S::kPlain, false, u"よ", u"なな", u"きゅう", X::kNone, false},
    {u"語", u"ご", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"行", u"ぎょう", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"行目", u"ぎょうめ", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"列", u"れつ", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"問", u"もん", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"部", u"ぶ", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"羽", u"わ", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
    {u"つ", u"つ", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kThings, false},
    {u"晩", u"ばん", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNights, true},
    {u"条", u"じょう", S::kPlain, false, u"よん", u"しち", u"く", X::kNone, false},
    {u"曜日", u"ようび", S::kPlain, false, u"よん", u"なな", u"きゅう", X::kNone, false},
};

// One whole reading for one exact value: an entry for 2 says nothing about 12 or 22. The reading
// must not be empty, since an empty result is how specialReading reports that nothing was found.
struct Reading {
  std::uint64_t value;
  // Hiragana for number and counter together; in kDay it stands for only the にち part of the
  // counter, and specialTail adds the rest.
  std::u16string_view reading;
};

// 1 has no entry because its reading depends on inDate: specialReading handles ついたち itself, and
// otherwise 一日 is composed as いちにち. 17 is absent too and is composed with the row's しち, giving
// じゅうしちにち.
constexpr Reading kDay[] = {
    {2, u"ふつか"},  {3, u"みっか"},        {4, u"よっか"},  {5, u"いつか"},
    {6, u"むいか"},  {7, u"なのか"},        {8, u"ようか"},  {9, u"ここのか"},
    {10, u"とおか"}, {14, u"じゅうよっか"}, {20, u"はつか"}, {24, u"にじゅうよっか"},
};
// From 3 up the reading is composed: 三人 is さんにん, and 四人 takes よ from the row's four and becomes
// よにん.
constexpr Reading kPeople[] = {{1, u"ひとり"}, {2, u"ふたり"}};
// Matches 20 alone, for both 歳 and 才. 21 finds nothing and is composed as にじゅういっさい, with いち
// shortened before さい.
constexpr Reading kAge[] = {{20, u"はたち"}};
// 三晩 finds nothing here and is composed as さんばん.
constexpr Reading kNights[] = {{1, u"ひとばん"}, {2, u"ふたばん"}};
// These readings already end in the counter's つ, so nothing may be added after them: 三つ is みっつ as
// it stands.
constexpr Reading kThings[] = {
    {1, u"ひとつ"}, {2, u"ふたつ"}, {3, u"みっつ"}, {4, u"よっつ"},   {5, u"いつつ"},
    {6, u"むっつ"}, {7, u"ななつ"}, {8, u"やっつ"}, {9, u"ここのつ"},
};

// Returns a span because the tables differ in length. A new Special value needs its own case here;
// without one it would fall through to the empty span, and its numbers would be composed as if it
// had no readings of its own.
std::span<const Reading> readingsFor(Special s) {
  switch (s) {
  case Special::kDay:
    return kDay;
  case Special::kPeople:
    return kPeople;
  case Special::kAge:
    return kAge;
  case Special::kThings:
    return kThings;
  case Special::kNights:
    return kNights;
  // The empty span returned below makes the loop in specialReading run zero times, so ordinary
  // counters need no test there.
  case Special::kNone:
    break;
  }
  return {};
}

} // namespace

// Only the start of text is compared, so text may run on past the counter. For 日間の both 日 and 日間
// match, and 日間 wins with two units against one. Row order matters only if two rows have the same
// surface, in which case the earlier one is kept.
const Counter* counterAt(std::u16string_view text) {
  if (text.empty()) return nullptr;
  const Counter* best = nullptr;
  // The scan cannot stop at the first match, because a longer surface may come after a shorter
  // one, as 日間 comes after 日.
  for (const Counter& c : kCounters)
    if (text.starts_with(c.surface) && (!best || c.surface.size() > best->surface.size()))
      best = &c;
  return best;
}

// value is the whole number, not its last digit: 二十四日 is looked up as 24 and gives にじゅうよっか.
std::u16string_view specialReading(const Counter& c, std::uint64_t value, bool inDate) {
  // Tested before the table, which has no entry for 1. The surface check keeps out 日間 and 日目,
  // which share kDay: 一日目 stays いちにちめ even when inDate is true.
  if (c.special == Special::kDay && value == 1 && inDate && c.surface == u"日") return u"ついたち";
  for (const Reading& r : readingsFor(c.special))
    if (r.value == value) return r.reading;
  return {};
}

// Meant for use after specialReading has returned a reading. When it returned empty, the counter's
// full reading is needed instead.
std::u16string_view specialTail(const Counter& c) {
  // Drops にち, which is two UTF-16 units: にちめ leaves め, and にち leaves nothing. A kDay row must
  // therefore begin with にち; a reading shorter than two units would make substr throw.
  if (c.special == Special::kDay) return c.reading.substr(2);
  // The other tables include the whole counter, as ひとり already covers 人.
  return {};
}

} // namespace mirabo::counters
