#pragma once
// Turns an analysis into the reading the typing lines use: hiragana for words written with
// kanji or kana, the surface itself for digits, Latin letters and symbols (full-width or not),
// so that "２０２４年" reads "２０２４ねん" and "ＡＩ" stays "ＡＩ". On top of the dictionary's
// readings it reads numbers and counters as a reader does (一本 いっぽん, 四月一日 しがつついたち),
// 何 before a counter as なん, 々 as the kanji before it, words the dictionary lacks from their
// kanji, ヴァ as ば, and symbols such as ℃ and ㎞ that the typing line could not type.
#include "reading/analyzer.h"
#include "reading/kanji_readings.h"

#include <string>
#include <string_view>
#include <vector>

namespace mirabo {

// Katakana (full- and half-width) become hiragana; ー stays, and so do the katakana that have no
// hiragana (ヷ…ヺ); everything else is kept as it is.
std::u16string toHiragana(std::u16string_view text);
void appendHiragana(std::u16string_view text, std::u16string& out);

bool holdsKanaOrKanji(std::u16string_view text);

// One word as the composer read it: morphemes [first, first + count) of the path (a number
// and its counter are read together), and where their reading lies in the output.
struct ComposedWord {
  std::size_t first;
  std::size_t count;
  std::size_t readingBegin;
  std::size_t readingEnd;
};

class ReadingComposer {
public:
  explicit ReadingComposer(const ReadingDictionary& dictionary) : kanji_(dictionary) {}

  void compose(std::u16string_view text, const std::vector<Morpheme>& path,
               const Analyzer& analyzer, std::u16string& out,
               std::vector<ComposedWord>* words = nullptr);

  struct Context;

private:
  std::size_t readNumberAt(Context& c, std::size_t i);
  std::size_t readWhatAt(Context& c, std::size_t i);
  void readWord(Context& c, std::size_t i);
  void readUnknown(Context& c, std::u16string_view surface);
  std::size_t wordEndingAt(const Context& c, std::size_t from, std::size_t position) const;

  KanjiReadings kanji_;
};

} // namespace mirabo
