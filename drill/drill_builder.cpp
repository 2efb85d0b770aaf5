#include "drill/drill_builder.h"

#include <algorithm>
#include <unordered_set>

#include "docs/document.h"
#include "engine/clock.h"
#include "engine/single_byte.h"
#include "engine/typing_line.h"

namespace mirabo {
namespace {

// A word line is filled to about this many guide letters, with at most WordsPerLine words.
constexpr int32_t WordLineLetters = 24;
constexpr size_t WordsPerLine = 5;
// Words are drawn from the most common ones of each kana, in an order the seed shuffles.
constexpr size_t WordPool = 60;
// A sentence longer than this is not a drill line.
constexpr size_t LongestSentence = 80;
// Lines are added past DrillLines only while the drill is short of MinDrillKeystrokes.
constexpr int MostLines = 30;

// splitmix64: the same numbers on every platform and library, unlike the standard engines'
// distributions.
class Random {
public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  template <typename T> void shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[next() % i]);
  }

private:
  uint64_t state_;
};

bool holds(std::u16string_view reading, char16_t kana) {
  return reading.find(kana) != std::u16string_view::npos;
}

// Lines for one kana, taken in turn: first the sentences that hold it, then lines of its words.
class LineSource {
public:
  LineSource(char16_t kana, const DrillSources& sources, Random& random,
             const KanaRomajiTable& table)
      : table_(table) {
    for (const DrillLine& s : sources.sentences)
      if (holds(s.reading, kana)) sentences_.push_back(&s);
    random.shuffle(sentences_);
    for (const DrillWord& w : sources.words) {
      if (words_.size() == WordPool) break;
      if (holds(w.reading, kana)) words_.push_back(&w);
    }
    random.shuffle(words_);
  }

  bool next(DrillLine& line, std::unordered_set<std::u16string>& used) {
    while (nextSentence_ < sentences_.size()) {
      const DrillLine& s = *sentences_[nextSentence_++];
      if (used.insert(s.displayText).second) {
        line = s;
        return true;
      }
    }
    return nextWords(line);
  }

private:
  // The shuffled pool is taken word by word, line after line, and begun again once used up.
  bool nextWords(DrillLine& line) {
    line = {};
    if (words_.empty()) return false;
    size_t words = 0;
    while (words < std::min(WordsPerLine, words_.size())) {
      const DrillWord& w = *words_[nextWord_++ % words_.size()];
      if (words > 0) {
        line.displayText.push_back(u' ');
        line.reading.push_back(u' ');
      }
      line.displayText += w.surface;
      line.reading += w.reading;
      ++words;
      if (guideLetters(line.reading, table_) >= WordLineLetters) break;
    }
    return true;
  }

  const KanaRomajiTable& table_;
  std::vector<const DrillLine*> sentences_;
  std::vector<const DrillWord*> words_;
  size_t nextSentence_ = 0;
  size_t nextWord_ = 0;
};

// The kana whose line comes at index i: the weakest on DrillFocusLines of every DrillLines
// lines, the others spread between them.
size_t kanaForLine(int i, size_t focusCount) {
  if (focusCount < 2) return 0;
  const int inTen = i % DrillLines;
  static constexpr int Others[] = {2, 5, 8}; // the lines of ten that train the other kana
  for (int k = 0; k < static_cast<int>(std::size(Others)); ++k)
    if (inTen == Others[k]) return 1 + static_cast<size_t>(k) % (focusCount - 1);
  return 0;
}

std::vector<DrillLine> usableSentences(const std::vector<DrillLine>& sentences,
                                       const KanaRomajiTable& table) {
  std::vector<DrillLine> out;
  for (const DrillLine& s : sentences)
    if (!s.reading.empty() && s.reading.size() <= LongestSentence &&
        isTypableReading(s.reading, table))
      out.push_back(s);
  return out;
}

} // namespace

int32_t guideLetters(std::u16string_view reading, const KanaRomajiTable& table) {
  FixedClock clock;
  TypingLine line(clock, table);
  line.build(reading, reading);
  return line.guideLength;
}

bool isTypableReading(std::u16string_view reading, const KanaRomajiTable& table) {
  return std::all_of(reading.begin(), reading.end(), [&](char16_t c) {
    return table.hasEntry(std::u16string_view(&c, 1)) || isTypableSingleByte(c);
  });
}

Drill buildDrill(const std::vector<char16_t>& focus, const DrillSources& sources, uint64_t seed,
                 const KanaRomajiTable& table) {
  Drill drill;
  drill.focus = focus;
  if (focus.empty()) return drill;
  DrillSources usable{usableSentences(sources.sentences, table), sources.words};
  Random random(seed);
  std::vector<LineSource> perKana;
  for (char16_t kana : focus) perKana.emplace_back(kana, usable, random, table);
  std::unordered_set<std::u16string> used;
  int32_t letters = 0;
  for (int i = 0; i < MostLines; ++i) {
    if (static_cast<int>(drill.lines.size()) >= DrillLines && letters >= MinDrillKeystrokes) break;
    DrillLine line;
    const size_t kana = kanaForLine(static_cast<int>(drill.lines.size()), focus.size());
    // A line the other kana cannot fill goes to the weakest; one the weakest cannot fill either
    // ends the drill where it stands.
    if (!perKana[kana].next(line, used) && (kana == 0 || !perKana[0].next(line, used))) break;
    letters += guideLetters(line.reading, table);
    drill.lines.push_back(std::move(line));
  }
  return drill;
}

std::vector<DrillLine> documentSentences(const uint8_t* bytes, size_t size) {
  DocumentHeader header{};
  if (!readDocumentHeader(bytes, size, header)) return {};
  const std::u16string body =
      documentBodyOf(bytes + sizeof(DocumentHeader), size - sizeof(DocumentHeader));
  std::vector<DrillLine> out;
  for (const DocumentLine& line : readDocumentLines(body, header.lineCount))
    out.push_back({std::u16string(line.displayText), std::u16string(line.reading)});
  return out;
}

} // namespace mirabo
