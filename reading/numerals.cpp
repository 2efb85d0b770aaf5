/*
 * Measures runs of numerals in text and writes their reading in hiragana, with the sound changes
 * that number and counter cause in each other. readNumber keeps 0-9 digits as written, while a run
 * of kanji is first turned into a value. Either way the result includes last, the final thing
 * said, which selects the changes: geminate and applyDigitForm alter the end of a spelled-out
 * number, appendCounter the start of the counter. Readings are appended to out, and no state is
 * kept between calls.
 */
#include "reading/numerals.h"

#include <array>

namespace mirabo::numerals {
namespace {

using counters::Counter;
using counters::Sound;

// The last thing said of a number decides the sound changes: a units digit 1 … 9, or one of
// the powers 10, 100, 1000, 10^4, 10^8, 10^12; 0 for zero, kWhat for 何.
constexpr std::uint64_t kWhat = ~std::uint64_t(0);
// Each named power is 10^4 times the one before, which lets a value be split into sections of four
// digits.
constexpr std::uint64_t kMan = 10000;
constexpr std::uint64_t kOku = kMan * kMan;
constexpr std::uint64_t kCho = kOku * kMan;
constexpr std::uint64_t kLargest = kCho * kMan - 1; // beyond this a number is read as written

// Index 0 is empty here and in the next three tables, so a zero digit adds no sound; the value
// zero is handled in readStandard.
constexpr std::array<std::u16string_view, 10> kUnits = {
    u"", u"いち", u"に", u"さん", u"よん", u"ご", u"ろく", u"なな", u"はち", u"きゅう"};
constexpr std::array<std::u16string_view, 10> kTens = {
    u"",         u"じゅう",     u"にじゅう",   u"さんじゅう", u"よんじゅう",
    u"ごじゅう", u"ろくじゅう", u"ななじゅう", u"はちじゅう", u"きゅうじゅう"};
// The irregular sounds are stored ready-made (さんびゃく, ろっぴゃく, はっぴゃく), so readSection can simply join
// entries.
constexpr std::array<std::u16string_view, 10> kHundreds = {
    u"",         u"ひゃく",     u"にひゃく",   u"さんびゃく", u"よんひゃく",
    u"ごひゃく", u"ろっぴゃく", u"ななひゃく", u"はっぴゃく", u"きゅうひゃく"};
constexpr std::array<std::u16string_view, 10> kThousands = {
    u"",       u"せん",     u"にせん",   u"さんぜん", u"よんせん",
    u"ごせん", u"ろくせん", u"ななせん", u"はっせん", u"きゅうせん"};

// The position in digits is the digit's value, so the order of that string matters. 零 is a second
// way to write zero.
int kanjiDigit(char16_t u) {
  constexpr std::u16string_view digits = u"〇一二三四五六七八九";
  if (u == u'零') return 0;
  const std::size_t i = digits.find(u);
  return i == std::u16string_view::npos ? -1 : static_cast<int>(i);
}

bool allKanjiDigits(std::u16string_view number) {
  for (char16_t u : number)
    if (kanjiDigit(u) < 0) return false;
  return true;
}

// 0 means "not a unit", so callers use the result both as a test and as a factor.
std::uint64_t kanjiUnit(char16_t u) {
  switch (u) {
  case u'十':
    return 10;
  case u'百':
    return 100;
  case u'千':
    return 1000;
  case u'万':
    return kMan;
  case u'億':
    return kOku;
  case u'兆':
    return kCho;
  default:
    return 0;
  }
}

int digitValue(char16_t u) {
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'０' && u <= u'９') return u - u'０';
  return -1;
}

std::u16string_view unitName(std::uint64_t unit) {
  switch (unit) {
  case 10:
    return u"じゅう";
  case 100:
    return u"ひゃく";
  case 1000:
    return u"せん";
  case kMan:
    return u"まん";
  case kOku:
    return u"おく";
  default:
    return u"ちょう";
  }
}

bool isComma(char16_t u) {
  return u == u',' || u == u'，';
}

// The last thing said of value: its lowest non-zero digit, or the power that digit stands for.
std::uint64_t lastSaid(std::uint64_t value) {
  if (value == 0) return 0;
  if (value % 10 != 0) return value % 10;
  if (value % 100 != 0) return 10;
  if (value % 1000 != 0) return 100;
  if (value % kMan != 0) return 1000;
  if (value % kOku != 0) return kMan;
  if (value % kCho != 0) return kOku;
  return kCho;
}

// Only the last kana changes: いち becomes いっ and じゅう becomes じゅっ. Other endings are left alone, so
// さんびゃく stays whole although its last is 100.
void geminate(std::u16string& text) {
  for (std::u16string_view end : {u"いち", u"ろく", u"はち", u"じゅう", u"ひゃく"}) {
    if (std::u16string_view(text).ends_with(end)) {
      text.back() = u'っ';
      return;
    }
  }
}

void readSection(std::uint64_t n, std::u16string& out) {
  out += kThousands[n / 1000 % 10];
  out += kHundreds[n / 100 % 10];
  out += kTens[n / 10 % 10];
  out += kUnits[n % 10];
}

// The standard reading of a value below 10^16 (一兆 いっちょう, 八兆 はっちょう).
void readStandard(std::uint64_t value, std::u16string& out) {
  if (value == 0) {
    out += u"ぜろ";
    return;
  }
  const std::pair<std::uint64_t, std::u16string_view> bigs[] = {
      {kCho, u"ちょう"}, {kOku, u"おく"}, {kMan, u"まん"}, {1, u""}};
  for (const auto& [unit, name] : bigs) {
    // Cuts out the four digits that belong to unit: for 120000000 the section is 1 at kOku and
    // 2000 at kMan, giving いちおくにせんまん.
    const std::uint64_t section = value / unit % kMan;
    if (section == 0) continue;
    std::u16string part;
    readSection(section, part);
    if (unit == kCho) geminate(part);
    out += part;
    out += name;
  }
}

// Kanji numerals as a value: 三百二十 (units) or 二〇二四 (digit by digit); false when the run
// does not make a number below 10^16.
bool kanjiValue(std::u16string_view number, std::uint64_t& value) {
  bool units = false;
  for (char16_t u : number)
    if (kanjiUnit(u) != 0) units = true;
  value = 0;
  if (!units) {
    for (char16_t u : number) {
      // Checked before multiplying: the largest value let through, 999999999999999, grows to at
      // most kLargest.
      if (value > kLargest / 10) return false;
      value = value * 10 + std::uint64_t(kanjiDigit(u));
    }
    return true;
  }
  std::uint64_t section = 0;
  // Digits read but not yet multiplied by a unit; -1 means none, which differs from a written 〇.
  // In 三千二百万, 三千 puts 3000 into section, 二百 makes it 3200, and 万 moves 32000000 into value.
  std::int64_t pending = -1;
  for (char16_t u : number) {
    const std::uint64_t unit = kanjiUnit(u);
    if (unit == 0) {
      pending = pending < 0 ? kanjiDigit(u) : pending * 10 + kanjiDigit(u);
      if (pending > 9999) return false;
    } else if (unit < kMan) {
      // A unit with no digit before it counts once, so 十 is 10.
      section += (pending < 0 ? 1 : std::uint64_t(pending)) * unit;
      pending = -1;
    } else {
      section += pending < 0 ? 0 : std::uint64_t(pending);
      // Lets 万 with nothing before it count as 10000.
      if (section == 0) section = 1;
      if (section > 9999 || value / unit > kMan) return false;
      value += section * unit;
      section = 0;
      pending = -1;
    }
  }
  value += section + (pending < 0 ? 0 : std::uint64_t(pending));
  return value <= kLargest;
}

// Digits stay as written; kanji units among them are read (3万 3まん, 1億2000万).
std::uint64_t readMixed(std::u16string_view number, std::u16string& out) {
  std::uint64_t group = 0;
  std::uint64_t last = 0;
  bool inGroup = false;
  for (char16_t u : number) {
    if (digitValue(u) >= 0) {
      // Growth stops once group reaches kLargest, so a very long run of digits cannot overflow it.
      group = group < kLargest ? group * 10 + std::uint64_t(digitValue(u)) : group;
      inGroup = true;
      out.push_back(u);
    } else if (isComma(u)) {
      // A comma leaves group alone, so 1,000 ends with last at 1000.
      out.push_back(u);
    } else if (const std::uint64_t unit = kanjiUnit(u); unit != 0) {
      out += unitName(unit);
      last = unit;
      group = 0;
      // Without this, the line at the end of the loop would replace last with lastSaid(0), and 3万
      // would lose kMan.
      inGroup = false;
    } else {
      out += kUnits[std::size_t(kanjiDigit(u))];
      last = std::uint64_t(kanjiDigit(u));
    }
    if (inGroup) last = lastSaid(group);
  }
  return last;
}

bool inSet(std::uint64_t last, std::initializer_list<std::uint64_t> set) {
  for (std::uint64_t v : set)
    if (v == last) return true;
  return false;
}

// Decides only about the number's end. 6 and 100 shorten before kK but not before kST: ろっこ, but
// ろくさつ.
bool geminates(Sound s, std::uint64_t last) {
  switch (s) {
  case Sound::kK:
  case Sound::kH:
  case Sound::kHP:
  case Sound::kP:
    return inSet(last, {1, 6, 8, 10, 100});
  case Sound::kST:
    return inSet(last, {1, 8, 10});
  case Sound::kPlain:
    break;
  }
  return false;
}

// The counter's first kana after the number: は行 become ぱ行 or ば行, others voiced.
void appendCounter(const Counter& c, std::uint64_t last, std::u16string& out) {
  const std::size_t at = out.size();
  out += c.reading;
  // Taken after the append, which may move the buffer. In Unicode は, ば, ぱ are neighbours in each
  // は行 group, so +1 voices the kana and +2 gives the p sound: 三本 turns ほ into ぼ, 一本 into ぽ. か and
  // さ行 kana have their voiced form at +1.
  char16_t& head = out[at];
  if (c.sound == Sound::kH) {
    if (inSet(last, {1, 6, 8, 10, 100}))
      head = static_cast<char16_t>(head + 2);
    else if (inSet(last, {3, 1000, kMan, kWhat}))
      head = static_cast<char16_t>(head + 1);
  } else if (c.sound == Sound::kHP) {
    if (inSet(last, {1, 3, 4, 6, 8, 10, 100, 1000, kMan, kWhat}))
      head = static_cast<char16_t>(head + 2);
  } else if (c.voicedAfterThree && inSet(last, {3, kWhat})) {
    head = static_cast<char16_t>(head + 1);
  }
}

// よん, なな, きゅう at the end become the counter's own forms (よにん, しちじ, くがつ).
void applyDigitForm(const Counter& c, std::uint64_t last, std::u16string& text) {
  std::u16string_view plain, form;
  if (last == 4) plain = u"よん", form = c.four;
  if (last == 7) plain = u"なな", form = c.seven;
  if (last == 9) plain = u"きゅう", form = c.nine;
  // In 十四人, じゅうよん loses よん and gains よ. 四十 has 10 as its last, so its よん is not touched.
  if (plain.empty() || !std::u16string_view(text).ends_with(plain)) return;
  text.resize(text.size() - plain.size());
  text += form;
}

} // namespace

bool isDigit(char16_t u) {
  return digitValue(u) >= 0;
}

bool isKanjiNumeral(char16_t u) {
  return kanjiDigit(u) >= 0 || kanjiUnit(u) != 0;
}

bool isNumeral(char16_t u) {
  return isDigit(u) || isKanjiNumeral(u);
}

bool isNumeralWord(std::u16string_view word) {
  for (std::u16string_view w : {u"万一", u"万万", u"万万一", u"億万", u"億兆", u"千千"})
    if (word == w) return true;
  return false;
}

bool isNumber(std::u16string_view number) {
  // A single character or a run with a unit counts as a number. A longer run of plain digits needs
  // a zero among them: 二〇 passes, 一二 does not.
  if (number.size() < 2 || !allKanjiDigits(number)) return !number.empty();
  for (char16_t u : number)
    if (kanjiDigit(u) == 0) return true;
  return false;
}

// A comma is taken only between a digit and three more digits: "1,000" gives 5, "1,00" gives 1.
// The size test comes before the look ahead and keeps it inside text.
std::size_t numberLength(std::u16string_view text) {
  std::size_t n = 0;
  while (n < text.size()) {
    const char16_t u = text[n];
    if (isNumeral(u)) {
      ++n;
    } else if (isComma(u) && n > 0 && isDigit(text[n - 1]) && n + 3 < text.size() &&
               isDigit(text[n + 1]) && isDigit(text[n + 2]) && isDigit(text[n + 3])) {
      ++n;
    } else {
      break;
    }
  }
  return n;
}

// number must not be empty, since its first character is read below. c may be null for a number
// without a counter.
void readNumber(std::u16string_view number, const Counter* c, bool inDate, std::u16string& out) {
  bool digits = false;
  for (char16_t u : number)
    if (isDigit(u)) digits = true;
  std::uint64_t value = 0;
  // A kanji run with no usable value is copied as written, and the counter keeps its plain
  // reading.
  if (!digits && !kanjiValue(number, value)) {
    out.append(number);
    if (c) out += c->reading;
    return;
  }
  std::u16string text;
  std::uint64_t last = 0;
  if (!digits && number.size() > 1 && kanjiDigit(number[0]) == 0 && allKanjiDigits(number)) {
    // 〇〇七, 〇三: a leading zero makes a code, said digit by digit.
    for (char16_t u : number)
      text += kanjiDigit(u) == 0 ? u"ぜろ" : kUnits[std::size_t(kanjiDigit(u))];
    out += text;
    if (c) appendCounter(*c, lastSaid(value), out);
    return;
  }
  if (digits) {
    // Digits stay in the text, so the number's own end is not altered, but last still shapes the
    // counter: 3本 becomes 3ぼん.
    last = readMixed(number, text);
  } else {
    if (c) {
      // Tried before composing, because it replaces number and counter together: 二十日 gives はつか and
      // returns.
      if (const auto special = counters::specialReading(*c, value, inDate); !special.empty()) {
        out += special;
        out += counters::specialTail(*c);
        return;
      }
    }
    readStandard(value, text);
    // A bare 万 億 兆 is said without いち (億円 おくえん); a written 一 before 千 is said
    // (一千万 いっせんまん).
    if (kanjiUnit(number[0]) >= kMan && text.starts_with(u"いち")) text.erase(0, 2);
    if (number.starts_with(u"一千") && text.starts_with(u"せん")) text.insert(0, u"いっ");
    last = lastSaid(value);
    if (c) {
      applyDigitForm(*c, last, text);
      if (geminates(c->sound, last)) geminate(text);
    }
  }
  out += text;
  if (c) appendCounter(*c, last, out);
}

void readValue(std::uint64_t value, std::u16string& out) {
  // A value beyond kLargest appends nothing.
  if (value <= kLargest) readStandard(value, out);
}

void readWhat(const Counter& c, std::u16string& out) {
  // kWhat acts like a last digit of its own: 何本 becomes なんぼん, 何分 なんぷん, 何階 なんがい.
  out += u"なん";
  appendCounter(c, kWhat, out);
}

} // namespace mirabo::numerals
