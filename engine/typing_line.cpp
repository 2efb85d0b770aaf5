#include "engine/typing_line.h"

#include "engine/single_byte.h"

namespace mirabo {
namespace {

constexpr char16_t syllabicN = u'ん';
constexpr char16_t smallTsu = u'っ';

// After ん, these kana would merge with a single "n" (なの reads as "nano"), so there ん needs
// "nn".
constexpr std::u16string_view twoLetterNKana = u"あいうえおなにぬねのやゆよ";

bool needsTwoLetterN(char16_t next) {
  return twoLetterNKana.find(next) != std::u16string_view::npos;
}

} // namespace

TypingLine::TypingLine(const Clock& clock) : romajiTable(loadFromResource()), clock_(&clock) {}

bool TypingLine::build(std::u16string_view readingText, std::u16string_view display) {
  const size_t units = readingText.size();
  displayText.reserve(display.size() + 10);
  displayText.assign(display);
  reading.reserve(units + 10);
  reading.assign(readingText);
  typableReading.reserve(2 * units + 30);
  typableReading.clear();
  for (char16_t unit : readingText) {
    if (romajiTable.hasEntry({&unit, 1}) || isTypableSingleByte(unit))
      typableReading.push_back(unit);
  }
  length = static_cast<int32_t>(typableReading.size());
  reserveLetters(units);
  position = 0;
  finished = length == 0;
  buildGuide();
  guideDisplay = guide;
  return true;
}

void TypingLine::reserveLetters(size_t units) {
  // No character adds more than 4 letters to what is typed, nor more than 3 to the guide, so
  // these capacities hold everything and typing never allocates.
  const size_t letters = 4 * units + 40;
  typedText.clear();
  typedText.reserve(letters);
  guideDisplay.clear();
  guideDisplay.reserve(letters);
  guide.clear();
  guide.reserve(letters);
  pendingRomaji.clear();
  pendingRomaji.reserve(12);
  spelling_.reserve(12);
}

// The guide from the first spellings, and for every character of the typable reading the
// letters of the guide that belong to it.
void TypingLine::buildGuide() {
  guideLength = 0;
  segments.assign(static_cast<size_t>(length), KanaSegment{0, 0, 0, 0});

  const std::u16string_view f = typableReading;
  int32_t d = 0;
  while (d < length) {
    const char16_t c = f[d];
    const int32_t s = guideLength;
    if (isSingleByte(c)) {
      appendGuide(d, 1, f.substr(d, 1));
      d += 1;
    } else if (c == syllabicN) {
      appendGuide(d, 1, isTwoLetterN(d) ? u"nn" : u"n");
      d += 1;
    } else if (c == smallTsu) {
      // っ doubles the first letter of what follows: a two-kana entry first, then one kana.
      std::u16string_view pair = d + 2 < length ? f.substr(d + 1, 2) : std::u16string_view{};
      std::u16string_view next = d + 1 < length ? f.substr(d + 1, 1) : std::u16string_view{};
      std::u16string_view spelling;
      if (!pair.empty() && !(spelling = romajiTable.firstSpelling(pair)).empty()) {
        appendGuide(d, 1, spelling.substr(0, 1));
        appendGuide(d + 1, 2, spelling);
        segments[d + 2] = {d + 2, 1, s, 0};
        d += 3;
      } else if (!next.empty() && !(spelling = romajiTable.firstSpelling(next)).empty()) {
        appendGuide(d, 1, spelling.substr(0, 1));
        appendGuide(d + 1, 1, spelling);
        d += 2;
      } else {
        appendGuide(d, 1, romajiTable.firstSpelling(f.substr(d, 1)));
        d += 1;
      }
    } else {
      std::u16string_view pair = d + 1 < length ? f.substr(d, 2) : std::u16string_view{};
      std::u16string_view spelling = pair.empty() ? pair : romajiTable.firstSpelling(pair);
      if (!spelling.empty()) {
        appendGuide(d, 2, spelling);
        segments[d + 1] = {d + 1, 1, s, 0};
        d += 2;
      } else {
        appendGuide(d, 1, romajiTable.firstSpelling(f.substr(d, 1)));
        d += 1;
      }
    }
  }
}

// Appends letters to the guide and describes them in segment d.
void TypingLine::appendGuide(int32_t d, int32_t count, std::u16string_view letters) {
  const int32_t start = guideLength;
  guide.append(letters);
  guideLength = static_cast<int32_t>(guide.size());
  segments[d] = {d, count, start, guideLength - start};
}

// ん at p takes "nn" at the end of the line and before the thirteen kana, a single "n" otherwise.
bool TypingLine::isTwoLetterN(int32_t p) const {
  return p + 1 >= length || needsTwoLetterN(typableReading[p + 1]);
}

bool TypingLine::view(TypingLineView* out) const {
  if (!out) return false;
  out->displayText = displayText;
  out->reading = reading;
  out->guideDisplay = guideDisplay;
  out->guideDisplayLength = static_cast<int32_t>(guideDisplay.size());
  out->typedLength = static_cast<int32_t>(typedText.size() + pendingRomaji.size());
  return true;
}

void TypingLine::start() {
  started = true;
  position = 0;
  startTick = clock_->tickCount();
}

bool TypingLine::isSingleByteAt(int32_t i) const {
  return i >= 0 && i < length && isSingleByte(typableReading[i]);
}

bool TypingLine::readingSlice(int32_t i, int32_t n, char16_t* out) const {
  if (i < 0 || (n != 1 && n != 2) || i + n - 1 >= length) return false;
  for (int32_t k = 0; k < n; ++k) out[k] = typableReading[i + k];
  out[n] = 0;
  return true;
}

bool TypingLine::currentSpelling(int32_t p, std::u16string_view typed, std::u16string* out) const {
  if (!out) return true;
  out->clear();
  if (p < 0 || p >= length) return true;
  const std::u16string_view f = typableReading;
  const char16_t c = f[p];
  if (isSingleByte(c)) {
    out->push_back(c);
    return true;
  }
  if (c == syllabicN && typed.empty()) {
    out->assign(isTwoLetterN(p) ? u"nn" : u"n");
    return true;
  }
  if (c == smallTsu && typed.empty()) {
    std::u16string_view spelling;
    if (p + 2 < length) spelling = romajiTable.firstSpelling(f.substr(p + 1, 2));
    if (spelling.empty() && p + 1 < length)
      spelling = romajiTable.firstSpelling(f.substr(p + 1, 1));
    if (spelling.empty()) {
      out->assign(romajiTable.firstSpelling(f.substr(p, 1)));
    } else {
      out->push_back(spelling[0]);
    }
    return true;
  }
  // The two-kana entry first, so that an untouched きゃ shows "kya" as the guide does.
  char16_t found[5];
  if ((p + 1 < length && romajiTable.matchPrefix(f.substr(p, 2), typed, found)) ||
      romajiTable.matchPrefix(f.substr(p, 1), typed, found))
    out->assign(found);
  return true;
}

bool TypingLine::typeKey(char16_t key) {
  if (!started || finished || position >= length) return true;
  const std::u16string_view f = typableReading;
  const std::u16string_view k{&key, 1};
  bool absorbed = false;
  bool completedWithSingleN = false;

  // The "n" after a ん that was completed with a single "n" is taken as its second letter.
  if (carriedN && key == u'n') {
    carriedN = false;
    typedText.push_back(u'n');
    absorbed = true;
  }

  if (isSingleByte(f[position])) {
    if (f[position] == key) {
      ++position;
      typedText.push_back(key);
    } else if (!absorbed) {
      ++misses;
      return false;
    }
  } else {
    const char16_t c = f[position];
    if (c == syllabicN && key == u'n' && pendingRomaji.empty() && !isTwoLetterN(position)) {
      carriedN = true;
      typedText.push_back(u'n');
      ++position;
      absorbed = true;
      completedWithSingleN = true;
    }
    if (!absorbed) {
      bool accepted;
      if (c == smallTsu && pendingRomaji.empty()) {
        accepted = typeSmallTsu(key);
      } else {
        accepted = typeSpelling(c, k);
      }
      if (!accepted) {
        ++misses;
        return false;
      }
    }
  }

  // A carried "n" is good for the one key after the ん only. Keeping it only when this very key
  // completed a ん with a single "n" (not merely when such a ん is current) keeps a following
  // "xn" for the next ん from losing its "n" to the absorption.
  if (!completedWithSingleN) carriedN = false;

  if (position < length) {
    rebuildDisplay();
  } else {
    finish();
  }
  return true;
}

// っ with nothing pending: its own spelling begins with x or l; otherwise the key doubles the
// first letter of what follows (がっこう takes "k" or "c", the first letters of "ko" and "co").
bool TypingLine::typeSmallTsu(char16_t key) {
  const std::u16string_view f = typableReading;
  const std::u16string_view k{&key, 1};
  if (key == u'x' || key == u'l') {
    pendingRomaji.clear();
    pendingRomaji.push_back(key);
    return true;
  }
  char16_t found[5];
  const int32_t p = position;
  if ((p + 1 < length && romajiTable.matchPrefix(f.substr(p + 1, 1), k, found)) ||
      (p + 2 < length && romajiTable.matchPrefix(f.substr(p + 1, 2), k, found))) {
    typedText.push_back(key);
    ++position;
    return true;
  }
  return false;
}

// The pending letters plus the key must begin a spelling of the character at position, or,
// failing that, of it and the next one together; a whole spelling completes them.
bool TypingLine::typeSpelling(char16_t c, std::u16string_view key) {
  char16_t candidate[8];
  const size_t pending = pendingRomaji.size();
  if (pending + key.size() >= std::size(candidate)) return false;
  for (size_t i = 0; i < pending; ++i) candidate[i] = pendingRomaji[i];
  candidate[pending] = key[0];
  const std::u16string_view typed{candidate, pending + 1};

  const std::u16string_view f = typableReading;
  char16_t found[5];
  int32_t consumed = 0;
  if (romajiTable.matchPrefix({&c, 1}, typed, found)) {
    consumed = 1;
  } else if (position + 1 < length &&
             romajiTable.matchPrefix(f.substr(position, 2), typed, found)) {
    consumed = 2;
  } else {
    return false;
  }
  pendingRomaji.assign(typed);
  if (pendingRomaji == std::u16string_view{found}) {
    typedText.append(pendingRomaji);
    pendingRomaji.clear();
    position += consumed;
  }
  return true;
}

// guideDisplay: the letters typed, the spelling in progress, then the guide from the next
// segment on (past the second half of a two-kana entry).
void TypingLine::rebuildDisplay() {
  guideDisplay.assign(typedText);
  currentSpelling(position, pendingRomaji, &spelling_);
  guideDisplay.append(spelling_);
  int32_t q = position + 1;
  if (q < length && segments[q].guideLength == 0) q = position + 2;
  if (q < length) guideDisplay.append(guide, static_cast<size_t>(segments[q].guideStart));
}

void TypingLine::finish() {
  guideDisplay.assign(typedText);
  elapsedMs = clock_->tickCount() - startTick;
  keystrokes = static_cast<int32_t>(typedText.size());
  finished = true;
}

} // namespace mirabo
