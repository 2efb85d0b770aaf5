#include "prep/sentence_splitter.h"

#include "engine/utf.h"

namespace mirabo {

namespace {

constexpr char16_t FullStop = u'\u3002';
constexpr char16_t CloseBracket = u'\u300D';
constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';

bool isBlank(char16_t unit) {
  return unit == u'\t' || unit == u' ' || unit == u'\u3000';
}

// A character whose reading is itself (a hiragana character, a punctuation mark) ends a long
// line; a kanji, read otherwise, does not.
bool readsAsItself(std::u16string_view character, ReadingService* readings) {
  std::u16string reading;
  if (!readings->readingOf(character, reading)) {
    return false;
  }
  return reading == character;
}

// The character that ends at text[s]: one unit, or both halves of a surrogate pair.
std::u16string_view characterEndingAt(std::u16string_view text, size_t s) {
  if (s > 0 && isLowSurrogate(text[s]) && isHighSurrogate(text[s - 1])) {
    return text.substr(s - 1, 2);
  }
  return text.substr(s, 1);
}

// Inserting a break moves the rest of the text along; building the text in one pass gives the
// same result without moving it again at every break, so a long run of 。 stays linear and the
// copy grows as far as its breaks need.
std::u16string withBreaks(std::u16string_view text, ReadingService* readings) {
  std::u16string out;
  out.reserve(text.size() * 2 + 2);
  size_t lineStart = 0;
  auto insertBreak = [&] {
    out.push_back(Cr);
    out.push_back(Lf);
    lineStart = out.size();
  };
  for (size_t s = 0; s < text.size(); ++s) {
    const char16_t unit = text[s];
    // A line is never cut between the halves of a surrogate pair: a pair whose first half would
    // be the line's last unit starts the next line ("a"×99 + "𠮷" gives "a"×99, then "𠮷").
    const bool pairBegins =
        isHighSurrogate(unit) && s + 1 < text.size() && isLowSurrogate(text[s + 1]);
    if (pairBegins && out.size() - lineStart + 1 >= SentenceHardLimit) {
      insertBreak();
    }
    if (unit == Cr || unit == Lf) {
      // A lone LF (what other systems' programs copy) or a lone CR ends a line as CR LF does.
      // The source's own line ends never restart the running length.
      const bool loneLf = unit == Lf && (s == 0 || text[s - 1] != Cr);
      const bool loneCr = unit == Cr && (s + 1 == text.size() || text[s + 1] != Lf);
      if (loneLf) out.push_back(Cr);
      out.push_back(unit);
      if (loneCr) out.push_back(Lf);
      continue;
    }
    out.push_back(unit);
    if (pairBegins) {
      continue;
    }
    if (unit == FullStop) {
      if (s + 1 < text.size() && text[s + 1] == CloseBracket) {
        out.push_back(text[++s]);
      }
      insertBreak();
      continue;
    }
    const size_t lineLength = out.size() - lineStart;
    if (lineLength >= SentenceHardLimit) {
      insertBreak();
    } else if (lineLength >= SentenceSoftLimit && readings != nullptr &&
               readsAsItself(characterEndingAt(text, s), readings)) {
      insertBreak();
    }
  }
  return out;
}

// Cuts the text at its CR LF pairs, terminating each line in place.
// Answers where each line begins: every line that is not empty, and the last line.
std::vector<size_t> cutLines(std::u16string& workText) {
  std::vector<size_t> starts;
  size_t lineStart = 0;
  for (size_t i = 0; i + 1 < workText.size(); ++i) {
    if (workText[i] != Cr || workText[i + 1] != Lf) {
      continue;
    }
    if (i > lineStart) {
      starts.push_back(lineStart);
    }
    workText[i] = u'\0';
    workText[i + 1] = u'\0';
    lineStart = i + 2;
    ++i;
  }
  starts.push_back(lineStart);
  return starts;
}

// Overwrites the line's blanks at both ends with NUL units; answers its first kept unit.
char16_t* trimmed(char16_t* line) {
  size_t end = std::char_traits<char16_t>::length(line);
  while (end > 0 && isBlank(line[end - 1])) {
    line[--end] = u'\0';
  }
  while (isBlank(*line)) {
    *line++ = u'\0';
  }
  return line;
}

} // namespace

void splitSentences(SentenceList& list, std::u16string_view text, ReadingService* readings) {
  size_t end = text.find(u'\0');
  if (end != std::u16string_view::npos) {
    text = text.substr(0, end);
  }
  list.lineTable.clear();
  list.sentenceTable.clear();
  list.workText = withBreaks(text, readings);
  for (size_t start : cutLines(list.workText)) {
    const char16_t* line = trimmed(list.workText.data() + start);
    list.lineTable.push_back(line);
    if (*line != u'\0') {
      list.sentenceTable.push_back(line);
    }
  }
}

} // namespace mirabo
