#pragma once
// Numbers as a reader says them: kanji numerals in full (三百 さんびゃく, 二〇二四
// にせんにじゅうよん), digits as written (the user types them as digits), and the counter after
// either with its sound changes (一本 いっぽん, 3本 3ぼん, 二十日 はつか, 何階 なんがい).
#include "reading/counter_table.h"

#include <string>
#include <string_view>

namespace mirabo::numerals {

bool isDigit(char16_t u);        // 0-9 and ０-９
bool isKanjiNumeral(char16_t u); // 〇 一 … 九 十 百 千 万 億 兆
bool isNumeral(char16_t u);

// The length of the number at the start of text: kanji numerals, or digits with the kanji
// numerals and the commas between digit groups that go with them (1,000 / 3万); 0 when none.
std::size_t numberLength(std::u16string_view text);

// False for kanji digits side by side without 〇 or a unit: 二三 (two or three) and 四五人 are
// not 23 and 45, and keep the dictionary's reading.
bool isNumber(std::u16string_view number);

// Words written in numerals that are no number (万一 まんいち, 億万 おくまん): the dictionary's
// reading stands.
bool isNumeralWord(std::u16string_view word);

// Appends the reading of number (as measured by numberLength), followed by counter c when it is
// not null. inDate: the number is a day right after a month (四月一日: ついたち).
void readNumber(std::u16string_view number, const counters::Counter* c, bool inDate,
                std::u16string& out);

// Appends the standard reading of value (below 10^16): 1 いち, 300 さんびゃく, 10^12 いっちょう.
void readValue(std::uint64_t value, std::u16string& out);

// Appends the reading of 何 before counter c (なんぼん, なんがい, なんにち).
void readWhat(const counters::Counter& c, std::u16string& out);

} // namespace mirabo::numerals
