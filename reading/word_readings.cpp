/*
 * Cuts a sentence into words with their readings. Words the user has corrected are found first and
 * split the sentence; the stretches between them go to the engine line by line. Each piece is
 * analysed and composed, its words are moved to sentence offsets, and the analyzer is then asked,
 * by morpheme index, which readings lost and by how much. Those indexes belong to the piece
 * analysed last, so a piece's rivals must be collected before the next one is composed.
 */
#include "reading/word_readings.h"

#include <algorithm>

namespace mirabo {
namespace {

// One match is enough. Units are tested singly, so kanji stored as surrogate pairs do not match.
bool holdsKanji(std::u16string_view text) {
  for (char16_t u : text)
    if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) ||
        (u >= 0xF900 && u <= 0xFAFF))
      return true;
  return false;
}

// Empty text counts as blank too; U+3000 is the full-width space.
bool isBlank(std::u16string_view text) {
  for (char16_t u : text)
    if (u != u' ' && u != u'\t' && u != u'\u3000') return false;
  return true;
}

struct Candidate {
  std::u16string reading;
  std::int64_t margin;
};

// The readings the dictionary holds for the word's span, apart from the one the line shows,
// each once at its smallest margin, smallest first.
std::vector<Candidate> candidatesFor(const Analyzer& analyzer, std::size_t morpheme,
                                     std::int32_t chosenEntry, std::u16string_view shown) {
  std::vector<Analyzer::Rival> rivals;
  analyzer.rivalsOf(morpheme, rivals);
  // Margin 0 sorts it ahead of rivals that lost by more. Where no rule changed the reading, it
  // equals the one shown and is dropped below.
  rivals.push_back({chosenEntry, 0}); // the dictionary's own reading, where a rule changed it
  std::vector<Candidate> out;
  for (const Analyzer::Rival& r : rivals) {
    if (r.entry < 0) continue;
    // The lookup goes by the entry alone, so the position fields stay zero.
    const Morpheme m{0, 0, 0, r.entry};
    std::u16string reading = toHiragana(analyzer.readingOf(m));
    if (reading.empty() || reading == shown) continue;
    // Different entries can share a reading: margins of 700 and 300 for one reading leave a single
    // candidate at 300.
    const auto same = std::find_if(out.begin(), out.end(),
                                   [&](const Candidate& c) { return c.reading == reading; });
    if (same == out.end())
      out.push_back({std::move(reading), r.margin});
    else
      same->margin = std::min(same->margin, r.margin);
  }
  // Stable, so candidates with equal margins keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(),
                   [](const Candidate& a, const Candidate& b) { return a.margin < b.margin; });
  return out;
}

bool isLineBreak(char16_t u) {
  return u == u'\n' || u == u'\r';
}

// Morpheme positions count from the start of the piece. With offset 5, a word at units 2 to 4
// becomes 7 to 9 in the sentence.
void addEngineWords(ReadingEngine& engine, std::u16string_view piece, std::uint32_t offset,
                    std::vector<WordReading>& out) {
  std::vector<Morpheme> path;
  std::u16string reading;
  std::vector<ComposedWord> composed;
  engine.composeWords(piece, path, reading, composed);
  for (const ComposedWord& w : composed) {
    const Morpheme& first = path[w.first];
    // A word covers count consecutive morphemes, at least one: first 3 with count 2 ends at
    // path[4].
    const Morpheme& last = path[w.first + w.count - 1];
    WordReading word;
    word.begin = offset + first.begin;
    word.end = offset + last.end;
    word.reading = reading.substr(w.readingBegin, w.readingEnd - w.readingBegin);
    const std::u16string_view surface = piece.substr(first.begin, last.end - first.begin);
    // Rivals and unknown words are judged per morpheme, so a word composed of several gets neither
    // a doubt nor alternatives.
    if (w.count == 1 && !first.known() && holdsKanji(surface)) word.doubt = WordDoubt::Unknown;
    // Letters, digits and symbols keep their own form in the line: no other reading is offered.
    if (w.count == 1 && first.known() && holdsKanaOrKanji(surface)) {
      // Where a rule of the composer changed the dictionary's reading (何の なんの), the rule
      // decided: the word is not in doubt for the entries' costs.
      const bool byRule = toHiragana(engine.analyzer().readingOf(first)) != word.reading;
      for (Candidate& c : candidatesFor(engine.analyzer(), w.first, first.entry, word.reading)) {
        // The margin decides only the doubt, not what is offered: a rival 545 behind makes a close
        // call, one 1027 behind is merely listed.
        if (!byRule && c.margin < kCloseCallMargin && word.doubt == WordDoubt::None)
          word.doubt = WordDoubt::CloseCall;
        word.alternatives.push_back(std::move(c.reading));
      }
    }
    out.push_back(std::move(word));
  }
}

} // namespace

// Fills the caller's path instead of path_, because the words index into it. The analyzer is left
// on this line, ready for questions about its rivals.
void ReadingEngine::composeWords(std::u16string_view line, std::vector<Morpheme>& path,
                                 std::u16string& out, std::vector<ComposedWord>& words) {
  out.clear();
  words.clear();
  analyzer_.analyze(line, path);
  composer_.compose(line, path, analyzer_, out, &words);
}

// Readings are turned into hiragana before they are compared, and keep the order of the analyzer's
// entries.
std::vector<std::u16string> ReadingEngine::readingsOfSurface(std::u16string_view surface) {
  std::vector<std::int32_t> entries;
  analyzer_.entriesOf(surface, entries);
  std::vector<std::u16string> readings;
  for (std::int32_t entry : entries) {
    std::u16string reading = toHiragana(analyzer_.readingOf({0, 0, 0, entry}));
    if (!reading.empty() && std::find(readings.begin(), readings.end(), reading) == readings.end())
      readings.push_back(std::move(reading));
  }
  return readings;
}

std::vector<WordReading> sentenceWords(ReadingEngine* engine, const CorrectedReadings* user,
                                       std::u16string_view sentence) {
  std::vector<WordReading> words;
  // The first unit not yet covered by a user's word or handed to the engine; addPiece reads it by
  // reference.
  std::size_t start = 0;
  // Read as the engine reads a text: line by line, so that the words make the line's reading.
  auto addPiece = [&](std::size_t end) {
    if (!engine) return;
    for (std::size_t at = start; at < end;) {
      std::size_t lineEnd = at;
      while (lineEnd < end && !isLineBreak(sentence[lineEnd])) ++lineEnd;
      const std::u16string_view piece = sentence.substr(at, lineEnd - at);
      if (!piece.empty() && !isBlank(piece))
        addEngineWords(*engine, piece, static_cast<std::uint32_t>(at), words);
      // Steps over the line break. In "ab\r\ncd" the pieces start at 0, 3 and 4; the one at 3,
      // between CR and LF, is empty and skipped.
      at = lineEnd + 1;
    }
  };
  for (std::size_t i = 0; i < sentence.size();) {
    const UserReading* mine = user ? user->wordAt(sentence.substr(i)) : nullptr;
    if (!mine) {
      ++i;
      continue;
    }
    // The stretch before the user's word goes in first, which keeps the list in sentence order.
    addPiece(i);
    WordReading word;
    word.begin = static_cast<std::uint32_t>(i);
    word.end = static_cast<std::uint32_t>(i + mine->surface.size());
    word.reading = mine->reading;
    word.fromUser = true;
    words.push_back(std::move(word));
    // The search resumes behind the surface, so two user words never overlap.
    i += mine->surface.size();
    start = i;
  }
  addPiece(sentence.size());
  return words;
}

std::size_t firstDoubtfulWord(const std::vector<WordReading>& words) {
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i].doubt != WordDoubt::None) return i;
  return 0;
}

} // namespace mirabo
