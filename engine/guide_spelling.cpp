/*
 * Keeps a list of preferred spellings sorted by kana, with a table of slots over it for quick
 * lookup. Changes go through prefer, which checks a spelling against the kana table, puts it in
 * its sorted place and rebuilds the slots, so list and slots stay in step. hepburn fills a new
 * object from a fixed list; learnSpellings fills one by typing a finished line again and handing
 * over the letters each kana took.
 */
#include "engine/guide_spelling.h"

#include <algorithm>

#include "engine/typing_line.h"

namespace mirabo {
namespace {

// Hepburn's spellings, where the table lists another one first; each is one the table accepts.
constexpr std::u16string_view HepburnPairs[][2] = {
    {u"し", u"shi"},   {u"ち", u"chi"},   {u"つ", u"tsu"},   {u"ふ", u"fu"},    {u"じ", u"ji"},
    {u"しゃ", u"sha"}, {u"しゅ", u"shu"}, {u"しょ", u"sho"}, {u"しぇ", u"she"}, {u"じゃ", u"ja"},
    {u"じゅ", u"ju"},  {u"じょ", u"jo"},  {u"じぇ", u"je"},  {u"ちゃ", u"cha"}, {u"ちゅ", u"chu"},
    {u"ちょ", u"cho"}, {u"ちぇ", u"che"},
};

// Asks for the alternatives by rising number until the table has no more. The buffer is read up to
// its terminating zero, so it has room for four letters and that zero.
bool accepts(const KanaRomajiTable& table, std::u16string_view kana, std::u16string_view spelling) {
  char16_t found[5];
  for (int n = 0; table.alternativeAt(kana, n, found); ++n)
    if (spelling == std::u16string_view(found)) return true;
  return false;
}

// Four letters is the size of Entry::spelling; a longer one would overrun the copy in prefer.
bool isLetterSpelling(std::u16string_view spelling) {
  return !spelling.empty() && spelling.size() <= 4 &&
         std::all_of(spelling.begin(), spelling.end(),
                     [](char16_t c) { return c > 0x20 && c < 0x7F; });
}

} // namespace

// Rebuilt as a whole, because inserting an entry moves the index of those behind it. Slots hold
// index + 1, leaving 0 to mean no entry.
void GuideSpellings::indexSlots() {
  slots_.assign(size_t{KanaSlots} * FollowerSlots, 0);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    std::u16string kana(1, static_cast<char16_t>(e.key >> 16));
    if (e.key & 0xFFFF) kana.push_back(static_cast<char16_t>(e.key & 0xFFFF));
    slots_[static_cast<size_t>(slotOf(kana))] = static_cast<uint16_t>(i + 1);
  }
}

// The first kana lies in the high half, so しゃ gives 0x30573083 and し alone 0x30570000, which sorts
// just before its pairs.
uint32_t GuideSpellings::keyOf(std::u16string_view kana) {
  const uint32_t first = kana.empty() ? 0 : kana[0];
  const uint32_t second = kana.size() > 1 ? kana[1] : 0;
  return first << 16 | second;
}

GuideSpellings GuideSpellings::hepburn(const KanaRomajiTable& table) {
  GuideSpellings spellings;
  for (const auto& pair : HepburnPairs) spellings.prefer(pair[0], pair[1], table);
  return spellings;
}

bool GuideSpellings::prefer(std::u16string_view kana, std::u16string_view spelling,
                            const KanaRomajiTable& table) {
  // slotOf refuses an empty kana, so it must be tested before kana[0] is read.
  if (slotOf(kana) < 0 || kana[0] == u'ん' || kana[0] == u'っ') return false;
  if (!isLetterSpelling(spelling) || !accepts(table, kana, spelling)) return false;
  Entry entry{keyOf(kana), {}, static_cast<uint8_t>(spelling.size())};
  std::copy(spelling.begin(), spelling.end(), entry.spelling);
  // Finds the sorted place; a kana already there has its entry replaced, so the latest spelling
  // wins.
  auto at = std::lower_bound(entries_.begin(), entries_.end(), entry.key,
                             [](const Entry& e, uint32_t key) { return e.key < key; });
  if (at != entries_.end() && at->key == entry.key)
    *at = entry;
  else
    entries_.insert(at, entry);
  indexSlots();
  return true;
}

std::vector<GuideSpellings::Choice> GuideSpellings::choices() const {
  std::vector<Choice> out;
  for (const Entry& e : entries_) {
    std::u16string kana(1, static_cast<char16_t>(e.key >> 16));
    if (e.key & 0xFFFF) kana.push_back(static_cast<char16_t>(e.key & 0xFFFF));
    out.push_back({kana, std::u16string(e.spelling, e.length)});
  }
  return out;
}

// The letters a kana took are those accepted while the line stood at its position; a single-n
// ん's second "n" (taken while the line already stands past it) belongs to that ん, and so to
// no spelling learned here.
void learnSpellings(const TypingLine& line, const KanaRomajiTable& table, GuideSpellings& learned) {
  if (!line.finished) return;
  // The replay needs a clock but no real time, so one that stands still will do.
  FixedClock clock;
  TypingLine again(clock, line.romajiTable);
  again.build(line.reading(), line.displayText());
  again.start();
  const std::u16string_view reading = again.typableReading();
  std::u16string letters;
  int32_t from = 0;
  for (char16_t key : line.typedText()) {
    // Both values must be read before typeKey, which may change them.
    const bool secondN = again.carriedN && key == u'n';
    const int32_t before = again.position;
    if (!again.typeKey(key)) return; // not the line it was: learn nothing from it
    if (secondN && letters.empty()) continue;
    if (letters.empty()) from = before;
    letters.push_back(key);
    // The position has not moved, so the kana is still unfinished and its letters go on
    // collecting. For しゃ typed as "sha", "s" and "h" wait here and "a" moves the position by two,
    // giving the pair its three letters.
    if (again.position == from) continue;
    const int32_t count = again.position - from;
    // Entries cover one or two kana; letters that carried the line further are dropped.
    if (count <= 2)
      learned.prefer(reading.substr(static_cast<size_t>(from), count), letters, table);
    letters.clear();
  }
}

} // namespace mirabo
