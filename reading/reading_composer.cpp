#include "reading/reading_composer.h"

#include "reading/context_rules.h"
#include "reading/numerals.h"

#include <string_view>

namespace mirabo {
namespace {

// U+FF66 … U+FF9D as full-width katakana.
constexpr std::u16string_view kHalfWidthKatakana =
    u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
    u"ヤユヨラリルレロワン";
constexpr std::u16string_view kVoiceable = u"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr std::u16string_view kSemiVoiceable = u"ハヒフヘホ";

bool isKanji(char16_t u) {
  return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) ||
         (u >= 0xF900 && u <= 0xFAFF) || (u >= 0x3005 && u <= 0x3007) || u == 0x303B;
}

bool isKana(char16_t u) {
  return (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A0 && u <= 0x30FF && u != 0x30FB) ||
         (u >= 0x31F0 && u <= 0x31FF) || (u >= 0xFF66 && u <= 0xFF9F);
}

char16_t katakanaToHiragana(char16_t u) {
  if (u >= 0x30A1 && u <= 0x30F6) return static_cast<char16_t>(u - 0x60);
  if (u == 0x30FD || u == 0x30FE) return static_cast<char16_t>(u - 0x60);
  return u;
}

// One half-width katakana at text[i], with a following voicing mark folded in; i advances.
char16_t fromHalfWidth(std::u16string_view text, std::size_t& i) {
  const char16_t u = text[i++];
  if (u == 0xFF9E) return u'゛';
  if (u == 0xFF9F) return u'゜';
  char16_t k = kHalfWidthKatakana[u - 0xFF66];
  if (i < text.size() && text[i] == 0xFF9E) {
    if (kVoiceable.find(k) != std::u16string_view::npos) {
      ++i;
      k = static_cast<char16_t>(k + 1);
    } else if (k == u'ウ') {
      ++i;
      k = u'ヴ';
    }
  } else if (i < text.size() && text[i] == 0xFF9F &&
             kSemiVoiceable.find(k) != std::u16string_view::npos) {
    ++i;
    k = static_cast<char16_t>(k + 2);
  }
  return k;
}

// Symbols the typing line has no key for, read as a reader says them.
struct SymbolReading {
  char16_t symbol;
  std::u16string_view reading;
};
constexpr SymbolReading kSymbols[] = {
    {u'℃', u"ど"},
    {u'℉', u"ど"},
    {u'°', u"ど"},
    {u'㎏', u"きろぐらむ"},
    {u'㎎', u"みりぐらむ"},
    {u'㎞', u"きろめーとる"},
    {u'㎝', u"せんちめーとる"},
    {u'㎜', u"みりめーとる"},
    {u'㎡', u"へいほうめーとる"},
    {u'㎥', u"りっぽうめーとる"},
    {u'㏄', u"しーしー"},
    {u'㍉', u"みり"},
    {u'㌔', u"きろ"},
    {u'㌢', u"せんち"},
    {u'㍍', u"めーとる"},
    {u'㌘', u"ぐらむ"},
    {u'㌧', u"とん"},
    {u'㍑', u"りっとる"},
    {u'ℓ', u"りっとる"},
    {u'№', u"なんばー"},
    {u'㈱', u"かぶしきがいしゃ"},
    {u'㈲', u"ゆうげんがいしゃ"},
    {u'㍻', u"へいせい"},
    {u'㍼', u"しょうわ"},
    {u'㍽', u"たいしょう"},
    {u'㍾', u"めいじ"},
    {u'×', u"かける"},
    {u'÷', u"わる"},
    {u'〆', u"しめ"},
    {u'㎢', u"へいほうきろめーとる"},
    {u'㎖', u"みりりっとる"},
    {u'㎗', u"でしりっとる"},
    {u'㎘', u"きろりっとる"},
    {u'㎐', u"へるつ"},
    {u'㏈', u"でしべる"},
    {u'±', u"ぷらすまいなす"},
    {u'∞', u"むげんだい"},
    {u'㍿', u"かぶしきがいしゃ"},
};

// Ⅰ … Ⅻ and ⅰ … ⅻ, ① … ⑳: their number.
std::uint64_t numberSymbolValue(char16_t u) {
  if (u >= u'Ⅰ' && u <= u'Ⅻ') return std::uint64_t(u - u'Ⅰ' + 1);
  if (u >= u'ⅰ' && u <= u'ⅻ') return std::uint64_t(u - u'ⅰ' + 1);
  if (u >= u'①' && u <= u'⑳') return std::uint64_t(u - u'①' + 1);
  return 0;
}

bool isWaveDash(char16_t u) {
  return u == u'〜' || u == u'～';
}

bool isNumberMark(char16_t u) {
  return numberSymbolValue(u) != 0 || mirabo::numerals::isDigit(u);
}

// A run of symbols: number symbols read as their number, and a wave dash between two of them
// as から (①〜③).
void appendSymbols(std::u16string_view surface, std::u16string& out) {
  for (std::size_t i = 0; i < surface.size(); ++i) {
    const char16_t u = surface[i];
    if (const std::uint64_t value = numberSymbolValue(u); value != 0) {
      mirabo::numerals::readValue(value, out);
      continue;
    }
    if (isWaveDash(u) && i > 0 && i + 1 < surface.size() && isNumberMark(surface[i - 1]) &&
        isNumberMark(surface[i + 1])) {
      out += u"から";
      continue;
    }
    std::u16string_view reading;
    for (const SymbolReading& s : kSymbols)
      if (s.symbol == u) reading = s.reading;
    if (reading.empty())
      out.push_back(u);
    else
      out += reading;
  }
}

// ゔ has no key of its own: ヴァ ヴィ ヴ ヴェ ヴォ are typed as ば び ぶ べ ぼ.
void replaceVu(std::u16string& out, std::size_t from) {
  std::size_t to = from;
  for (std::size_t i = from; i < out.size(); ++i) {
    const char16_t u = out[i];
    if (u != u'ゔ') {
      out[to++] = u;
      continue;
    }
    constexpr std::u16string_view smalls = u"ぁぃぅぇぉ";
    constexpr std::u16string_view voiced = u"ばびぶべぼ";
    const std::size_t s = i + 1 < out.size() ? smalls.find(out[i + 1]) : std::u16string_view::npos;
    if (s != std::u16string_view::npos) {
      out[to++] = voiced[s];
      ++i;
    } else if (i + 1 < out.size() && out[i + 1] == u'ゅ') {
      out[to++] = u'び';
    } else {
      out[to++] = u'ぶ';
    }
  }
  out.resize(to);
}

// ゐ and ゑ have no key either: they are typed as い and え (ウヰスキー ういすきー). The small ヶ
// and ヵ of place names the dictionary lacks are read が and か, as in the names it has (関ヶ原
// せきがはら); counters read them on their own (3ヶ所).
void appendTypable(std::u16string_view kana, std::u16string& out) {
  const std::size_t from = out.size();
  mirabo::appendHiragana(kana, out);
  for (std::size_t i = from; i < out.size(); ++i) {
    switch (out[i]) {
    case u'ゐ':
      out[i] = u'い';
      break;
    case u'ゑ':
      out[i] = u'え';
      break;
    case u'ゖ':
      out[i] = u'が';
      break;
    case u'ゕ':
      out[i] = u'か';
      break;
    default:
      break;
    }
  }
  if (out.find(u'ゔ', from) != std::u16string::npos) replaceVu(out, from);
}

bool startsWithAny(std::u16string_view text, std::initializer_list<char16_t> units) {
  if (text.empty()) return false;
  for (char16_t u : units)
    if (text.front() == u) return true;
  return false;
}

} // namespace

void appendHiragana(std::u16string_view text, std::u16string& out) {
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] >= 0xFF66 && text[i] <= 0xFF9F)
      out.push_back(katakanaToHiragana(fromHalfWidth(text, i)));
    else
      out.push_back(katakanaToHiragana(text[i++]));
  }
}

std::u16string toHiragana(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  appendHiragana(text, out);
  return out;
}

bool holdsKanaOrKanji(std::u16string_view text) {
  for (char16_t u : text)
    if (isKana(u) || isKanji(u)) return true;
  return false;
}

struct ReadingComposer::Context {
  std::u16string_view text;
  const std::vector<Morpheme>& path;
  const Analyzer& analyzer;
  std::u16string& out;
  std::size_t previousStart = 0; // where the previous word's reading starts in out
  std::u16string_view previousSurface;
  std::u16string_view surfaceBeforeThat;
  std::size_t monthEnd = std::u16string_view::npos; // where the last 月 of a date ended
  bool afterNumber = false;                         // the previous words were a number

  std::u16string_view surface(std::size_t i) const {
    return text.substr(path[i].begin, path[i].end - path[i].begin);
  }
  bool joined(std::size_t i) const { return path[i].spaceBegin == path[i].begin; }
  // Where the words that follow i without whitespace end.
  std::size_t stretchEnd(std::size_t i) const {
    while (i + 1 < path.size() && joined(i + 1)) ++i;
    return path[i].end;
  }
};

namespace {

constexpr std::size_t kNone = std::size_t(-1);

// 十分 is じゅうぶん (enough) unless what follows makes it minutes: 十分後, 十分間, 十分以内.
bool spanFollows(const ReadingComposer::Context& c, const counters::Counter* counter,
                 std::size_t last) {
  if (!counter || counter->sound != counters::Sound::kHP || last + 1 >= c.path.size() ||
      !c.joined(last + 1))
    return false;
  const std::u16string_view next = c.surface(last + 1);
  for (std::u16string_view word :
       {u"後", u"前", u"間", u"以内", u"以上", u"おき", u"ほど", u"程度", u"遅れ", u"ごと", u"経"})
    if (next.starts_with(word)) return true;
  return false;
}

// The dictionary's 分の is a fraction (3分の1 さんぶんのいち); before a word that is no number it
// is minutes and の (徒歩3分の距離 とほさんぷんのきょり), except in 十分の (enough) and 一分の
// (a tenth: 一分の隙もない). The index of that word, or kNone.
std::size_t minutesBeforeNo(const ReadingComposer::Context& c, std::size_t i, std::size_t numberEnd,
                            const counters::Counter* counter) {
  if (!counter || counter->surface != u"分") return kNone;
  const std::u16string_view number = c.text.substr(c.path[i].begin, numberEnd - c.path[i].begin);
  if (number == u"十" || number == u"一") return kNone;
  std::size_t k = i;
  while (k < c.path.size() && c.path[k].begin < numberEnd) ++k;
  if (k >= c.path.size() || c.path[k].begin != numberEnd || c.surface(k) != u"分の") return kNone;
  // A word must follow: at a line's end the fraction may go on in the next line.
  const std::size_t end = c.path[k].end;
  if (end >= c.text.size() || numerals::isNumeral(c.text[end]) ||
      !holdsKanaOrKanji(c.text.substr(end, 1)))
    return kNone;
  return k;
}

} // namespace

std::size_t ReadingComposer::wordEndingAt(const Context& c, std::size_t from,
                                          std::size_t position) const {
  for (std::size_t k = from; k < c.path.size() && c.path[k].end <= position; ++k)
    if (c.path[k].end == position) return k;
  return kNone;
}

// A number and the counter after it, as one reading; 0 when the words at i are no number.
std::size_t ReadingComposer::readNumberAt(Context& c, std::size_t i) {
  const std::size_t begin = c.path[i].begin;
  const std::size_t limit = c.stretchEnd(i);
  const std::size_t length = numerals::numberLength(c.text.substr(begin, limit - begin));
  if (length == 0) return 0;
  const std::size_t numberEnd = begin + length;
  const counters::Counter* counter =
      counters::counterAt(c.text.substr(numberEnd, limit - numberEnd));
  std::size_t last = kNone;
  if (counter) last = wordEndingAt(c, i, numberEnd + counter->surface.size());
  const std::size_t minutes = minutesBeforeNo(c, i, numberEnd, counter);
  if (last == kNone) {
    counter = nullptr;
    last = wordEndingAt(c, i, numberEnd);
  }
  if (last == kNone) return 0;
  const std::u16string_view number = c.text.substr(begin, length);
  if (!numerals::isNumber(number) || numerals::isNumeralWord(number)) return 0;
  if (minutes != kNone && last + 1 == minutes) {
    numerals::readNumber(number, counters::counterAt(u"分"), false, c.out);
    c.out += u"の";
    return minutes - i + 1;
  }
  bool digits = false;
  for (char16_t u : number)
    if (numerals::isDigit(u)) digits = true;
  const bool inDate =
      counter && counter->special == counters::Special::kDay && begin == c.monthEnd && c.joined(i);
  if (counter && counter->surface == u"月") c.monthEnd = c.path[last].end;
  // A number and its counter in one dictionary word keep the dictionary's reading (十分
  // じゅうぶん, 一時 いちじ); a bare number in one does not (九十九 is not つくも).
  const bool oneWord = last == i && !digits && c.path[i].known();
  if (oneWord && counter && !inDate && !spanFollows(c, counter, last)) return 0;
  numerals::readNumber(number, counter, inDate, c.out);
  std::size_t words = last - i + 1;
  // 一日中, 一年中: throughout, not in the middle of.
  if (counter && counter->period && last + 1 < c.path.size() && c.joined(last + 1) &&
      c.surface(last + 1) == u"中") {
    c.out += u"じゅう";
    ++words;
  }
  return words;
}

// 何 before a counter, or before の と で だ て, reads なん (何本 なんぼん, 何の なんの).
std::size_t ReadingComposer::readWhatAt(Context& c, std::size_t i) {
  if (i + 1 >= c.path.size() || !c.joined(i + 1)) return 0;
  const std::size_t begin = c.path[i].end;
  const std::size_t limit = c.stretchEnd(i);
  const counters::Counter* counter = counters::counterAt(c.text.substr(begin, limit - begin));
  // 何語 is なにご, the one counter here that keeps なに.
  if (counter && counter->surface != u"語") {
    const std::size_t last = wordEndingAt(c, i + 1, begin + counter->surface.size());
    if (last != kNone) {
      numerals::readWhat(*counter, c.out);
      return last - i + 1;
    }
  }
  if (!startsWithAny(c.surface(i + 1), {u'の', u'と', u'で', u'だ', u'て'})) return 0;
  c.out += u"なん";
  return 1;
}

// A word the dictionary lacks, character by character: kanji from their readings elsewhere in
// the dictionary, 々 as the kanji before it, kana as themselves.
void ReadingComposer::readUnknown(Context& c, std::u16string_view surface) {
  std::u16string previous; // the reading of the last kanji, for a 々 after it
  if (!c.previousSurface.empty()) {
    const char16_t last = c.previousSurface.back();
    if (c.previousSurface.size() == 1 && isKanji(last))
      previous = std::u16string_view(c.out).substr(c.previousStart);
    else if (isKanji(last) && last != u'々')
      previous = kanji_.of(last);
  }
  for (std::size_t i = 0; i < surface.size();) {
    const char16_t u = surface[i];
    if (!isKanji(u)) {
      // Kana are converted as a run, so that ヴィ and ﾃﾞ stay whole.
      std::size_t j = i;
      while (j < surface.size() && !isKanji(surface[j])) ++j;
      appendTypable(surface.substr(i, j - i), c.out);
      i = j;
      continue;
    }
    ++i;
    if (u == u'々') {
      if (previous.empty())
        c.out.push_back(u);
      else
        appendTypable(previous, c.out);
      continue;
    }
    const std::u16string_view reading = kanji_.of(u);
    if (reading.empty()) {
      c.out.push_back(u);
      previous.clear();
    } else {
      appendTypable(reading, c.out);
      previous.assign(reading);
    }
  }
}

namespace {

// Words whose first sound is voiced when they end a compound noun (人手不足 ひとでぶそく); after
// a particle or a mark they keep it (が不足, 、不足).
struct CompoundEnd {
  std::u16string_view surface;
  std::u16string_view reading;
  std::initializer_list<std::u16string_view> after; // the nouns it follows; empty: any noun
};
// Words that read otherwise at the end of a compound noun: 不足 is voiced (人手不足 ひとでぶそく,
// but が不足 and 、不足 keep ふそく); 中 after a whole place or stretch of time means throughout
// (日本中 にほんじゅう, 体中 からだじゅう) where elsewhere it is ちゅう (会議中, 午前中).
const CompoundEnd kCompoundEnds[] = {
    {u"不足", u"ぶそく", {}},
    {u"中",
     u"じゅう",
     {u"日本", u"世界", u"国", u"体", u"家", u"町", u"村", u"部屋", u"学校", u"今日", u"今年",
      u"今週", u"今月", u"今夜", u"一晩", u"夜", u"年"}},
};

bool endsNoun(std::u16string_view surface) {
  if (surface.empty()) return false;
  const char16_t u = surface.back();
  return (isKanji(u) && !mirabo::numerals::isNumeral(u)) || (u >= u'ァ' && u <= u'ヺ') ||
         u == u'ー';
}

bool follows(const CompoundEnd& e, std::u16string_view previous) {
  if (e.after.size() == 0) return endsNoun(previous);
  for (std::u16string_view noun : e.after)
    if (previous == noun) return true;
  return false;
}

std::u16string_view compoundEnd(const ReadingComposer::Context& c, std::size_t i) {
  if (i == 0 || !c.joined(i)) return {};
  for (const CompoundEnd& e : kCompoundEnds)
    if (c.surface(i) == e.surface && follows(e, c.previousSurface)) return e.reading;
  return {};
}

// 次 read as the suffix じ (第3次, 二次) where no number comes before it and a particle follows
// is つぎ: the dictionary's suffix also takes it after a mark or a list number (1. 次の, ④次へ).
bool isStrayNext(const ReadingComposer::Context& c, std::size_t i) {
  if (c.surface(i) != u"次" || c.analyzer.readingOf(c.path[i]) != u"ジ") return false;
  if (i + 1 >= c.path.size() || !c.joined(i + 1) ||
      !startsWithAny(c.surface(i + 1), {u'の', u'へ', u'に', u'は', u'が', u'を', u'で', u'と'}))
    return false; // 次行 じぎょう, 次号 じごう
  const std::u16string_view previous = c.previousSurface;
  return i == 0 || previous.empty() || !mirabo::numerals::isNumeral(previous.back());
}

// Verbs whose two readings share a form, told apart by the noun and particle before them: 降り
// after rain or snow is 降る's (雨が降りそう あめがふりそう), not 降りる's; 空い after お腹 is
// 空く's すい (お腹が空いた), not あい.
struct SubjectReading {
  std::u16string_view surface;
  std::u16string_view dictionaryReading;
  std::u16string_view reading;
  std::initializer_list<std::u16string_view> subjects;
};
const SubjectReading kSubjectReadings[] = {
    {u"降り", u"オリ", u"ふり", {u"雨", u"雪", u"小雨", u"大雨", u"大雪", u"初雪", u"雹", u"霰"}},
    {u"空い", u"アイ", u"すい", {u"お腹", u"腹", u"おなか"}},
    {u"空き", u"アキ", u"すき", {u"お腹", u"腹", u"おなか"}},
};

std::u16string_view subjectReading(const ReadingComposer::Context& c, std::size_t i) {
  const std::u16string_view particle = c.previousSurface;
  if (particle != u"が" && particle != u"も" && particle != u"は") return {};
  for (const SubjectReading& r : kSubjectReadings) {
    if (c.surface(i) != r.surface || c.analyzer.readingOf(c.path[i]) != r.dictionaryReading)
      continue;
    for (std::u16string_view subject : r.subjects)
      if (c.surfaceBeforeThat == subject) return r.reading;
  }
  return {};
}

bool endsClause(std::u16string_view surface) {
  return surface.find_first_of(u"。、，．！？!?「」\n") != std::u16string_view::npos;
}

// The reading the words around word i give it, or empty.
std::u16string_view readingInContext(const ReadingComposer::Context& c, std::size_t i) {
  if (!c.path[i].known() || !context_rules::hasRulesFor(c.surface(i))) return {};
  std::u16string_view earlier[context_rules::kNearWords];
  std::u16string_view later[context_rules::kAheadWords];
  std::size_t nEarlier = 0, nLater = 0;
  for (std::size_t k = i; k > 0 && nEarlier < std::size(earlier);) {
    const std::u16string_view s = c.surface(--k);
    if (endsClause(s)) break;
    earlier[nEarlier++] = s;
  }
  for (std::size_t k = i + 1; k < c.path.size() && nLater < std::size(later); ++k) {
    const std::u16string_view s = c.surface(k);
    if (endsClause(s)) break;
    later[nLater++] = s;
  }
  const context_rules::Surroundings around{
      c.text.substr(0, c.path[i].begin), c.text.substr(c.path[i].end), std::span(earlier, nEarlier),
      std::span(later, nLater), i > 0 && c.joined(i) && endsNoun(c.surface(i - 1))};
  return context_rules::readingInContext(c.surface(i), c.analyzer.readingOf(c.path[i]), around);
}

} // namespace

void ReadingComposer::readWord(Context& c, std::size_t i) {
  const Morpheme& m = c.path[i];
  const std::u16string_view surface = c.surface(i);
  if (const std::u16string_view voiced = compoundEnd(c, i); !voiced.empty())
    c.out += voiced;
  else if (const std::u16string_view read = readingInContext(c, i); !read.empty())
    c.out += read;
  else if (isStrayNext(c, i))
    c.out += u"つぎ";
  else if (const std::u16string_view reading = subjectReading(c, i); !reading.empty())
    c.out += reading;
  else if (!holdsKanaOrKanji(surface))
    appendSymbols(surface, c.out);
  else if (m.known() && surface.front() != u'々')
    appendTypable(c.analyzer.readingOf(m), c.out);
  else
    readUnknown(c, surface);
}

void ReadingComposer::compose(std::u16string_view text, const std::vector<Morpheme>& path,
                              const Analyzer& analyzer, std::u16string& out) {
  Context c{text, path, analyzer, out};
  for (std::size_t i = 0; i < path.size();) {
    const Morpheme& m = path[i];
    out.append(text.substr(m.spaceBegin, m.begin - m.spaceBegin));
    const std::size_t start = out.size();
    const std::u16string_view surface = c.surface(i);
    std::size_t words = 0;
    if (numerals::isNumeral(surface.front())) {
      words = readNumberAt(c, i);
    } else if (surface == u"何") {
      words = readWhatAt(c, i);
    } else if (c.afterNumber && surface.size() == 1 && isWaveDash(surface[0]) &&
               m.end < text.size() &&
               (numerals::isNumeral(text[m.end]) || numberSymbolValue(text[m.end]) != 0)) {
      out += u"から"; // 9時〜17時, 1〜3階, ①〜③
      words = 1;
    }
    c.afterNumber = (words > 0 && numerals::isNumeral(surface.front())) ||
                    numberSymbolValue(surface.back()) != 0;
    if (words == 0) {
      readWord(c, i);
      words = 1;
    }
    c.previousStart = start;
    c.surfaceBeforeThat = c.previousSurface;
    c.previousSurface = text.substr(m.begin, path[i + words - 1].end - m.begin);
    i += words;
  }
}

} // namespace mirabo
