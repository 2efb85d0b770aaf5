#include "engine/typing_line.h"

#include <algorithm>
#include <utility>

#include "engine/single_byte.h"
#include "engine/typing_line_state.h"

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

bool isTwoLetterNAt(std::u16string_view typable, size_t p) {
  return p + 1 >= typable.size() || needsTwoLetterN(typable[p + 1]);
}

// What build works in, kept between lines so that a long preparation allocates only what each
// line keeps. After a very long line it is given back, not kept for the life of the program.
struct BuildScratch {
  static constexpr size_t KeptUnits = size_t{1} << 16;
  void release() {
    if (typable.capacity() > KeptUnits) std::u16string().swap(typable);
    if (guide.capacity() > KeptUnits) std::u16string().swap(guide);
  }
  std::u16string typable;
  std::u16string guide;
};

BuildScratch& buildScratch() {
  thread_local BuildScratch scratch;
  return scratch;
}

} // namespace

TypingLine::TypingLine(const Clock& clock) : TypingLine(clock, programRomajiTable()) {}

TypingLine::TypingLine(const Clock& clock, KanaRomajiTable table)
    : romajiTable(std::move(table)), clock_(&clock) {}

TypingLine::~TypingLine() = default;

std::u16string_view TypingLine::text(int part) const {
  const uint32_t begin = part == 0 ? 0 : ends_[part - 1];
  return std::u16string_view(texts_).substr(begin, ends_[part] - begin);
}

std::u16string_view TypingLine::guideDisplay() const {
  return typing_ ? std::u16string_view(typing_->guideDisplay) : guide();
}

std::u16string_view TypingLine::typedText() const {
  return typing_ ? std::u16string_view(typing_->typedText) : std::u16string_view{};
}

std::u16string_view TypingLine::pendingRomaji() const {
  return typing_ ? std::u16string_view(typing_->pendingRomaji) : std::u16string_view{};
}

std::vector<KanaSegment> TypingLine::segments() const {
  if (typing_) return typing_->segments;
  std::vector<KanaSegment> out;
  std::u16string guideText;
  buildGuide(typableReading(), guideText, &out);
  return out;
}

void TypingLine::setGuideSpellings(std::shared_ptr<const GuideSpellings> spellings) {
  guideSpellings_ = std::move(spellings);
}

// The spelling the guide shows for kana: the user's choice where there is one.
std::u16string_view TypingLine::chosenSpelling(std::u16string_view kana) const {
  const std::u16string_view chosen = guideSpellings_->preferred(kana);
  return chosen.empty() ? romajiTable.firstSpelling(kana) : chosen;
}

// The spelling shown for kana once typed has been typed of it: the chosen one while it still
// fits, else the table's first that does ("si" for し when "shi" is shown and "si" typed).
bool TypingLine::matchChosen(std::u16string_view kana, std::u16string_view typed,
                             char16_t* out) const {
  const std::u16string_view chosen = guideSpellings_->preferred(kana);
  if (!chosen.empty() && chosen.substr(0, typed.size()) == typed) {
    std::copy(chosen.begin(), chosen.end(), out);
    out[chosen.size()] = 0;
    return true;
  }
  return romajiTable.matchPrefix(kana, typed, out);
}

bool TypingLine::build(std::u16string_view readingText, std::u16string_view display) {
  BuildScratch& scratch = buildScratch();
  buildTypable(readingText, scratch.typable);
  buildGuide(scratch.typable, scratch.guide, nullptr);
  const std::u16string_view parts[4] = {display, readingText, scratch.typable, scratch.guide};
  size_t total = 0;
  for (std::u16string_view part : parts) total += part.size();
  // Lines longer than the offsets can hold do not exist: a document body is refused long before.
  std::u16string texts;
  texts.reserve(total);
  for (int i = 0; i < 4; ++i) {
    texts.append(parts[i]);
    ends_[i] = static_cast<uint32_t>(texts.size());
  }
  texts_ = std::move(texts);
  typing_.reset();
  length = static_cast<int32_t>(scratch.typable.size());
  guideLength = static_cast<int32_t>(scratch.guide.size());
  scratch.release();
  position = 0;
  finished = length == 0;
  return true;
}

// The reading without the characters that cannot be typed.
void TypingLine::buildTypable(std::u16string_view readingText, std::u16string& out) const {
  out.clear();
  for (char16_t unit : readingText) {
    if (romajiTable.hasEntry({&unit, 1}) || isTypableSingleByte(unit)) out.push_back(unit);
  }
}

// The guide from the first spellings, and for every character of the typable reading the
// letters of the guide that belong to it (only when segments is given).
void TypingLine::buildGuide(std::u16string_view f, std::u16string& guide,
                            std::vector<KanaSegment>* segments) const {
  if (inputMethod == InputMethod::Kana) {
    buildKanaGuide(f, guide, segments);
    return;
  }
  guide.clear();
  const int32_t n = static_cast<int32_t>(f.size());
  if (segments) segments->assign(f.size(), KanaSegment{0, 0, 0, 0});
  auto append = [&](int32_t d, int32_t count, std::u16string_view letters) {
    const int32_t start = static_cast<int32_t>(guide.size());
    guide.append(letters);
    if (segments) (*segments)[d] = {d, count, start, static_cast<int32_t>(guide.size()) - start};
  };
  auto second = [&](int32_t d, int32_t s) {
    if (segments) (*segments)[d] = {d, 1, s, 0};
  };
  int32_t d = 0;
  while (d < n) {
    const char16_t c = f[d];
    const int32_t s = static_cast<int32_t>(guide.size());
    if (isSingleByte(c)) {
      append(d, 1, f.substr(d, 1));
      d += 1;
    } else if (c == syllabicN) {
      append(d, 1, isTwoLetterNAt(f, d) ? u"nn" : u"n");
      d += 1;
    } else if (c == smallTsu) {
      // っ doubles the first letter of what follows: a two-kana entry first, then one kana.
      std::u16string_view pair = d + 2 < n ? f.substr(d + 1, 2) : std::u16string_view{};
      std::u16string_view next = d + 1 < n ? f.substr(d + 1, 1) : std::u16string_view{};
      std::u16string_view spelling;
      if (!pair.empty() && !(spelling = shownSpelling(pair)).empty()) {
        append(d, 1, spelling.substr(0, 1));
        append(d + 1, 2, spelling);
        second(d + 2, s);
        d += 3;
      } else if (!next.empty() && !(spelling = shownSpelling(next)).empty()) {
        append(d, 1, spelling.substr(0, 1));
        append(d + 1, 1, spelling);
        d += 2;
      } else {
        append(d, 1, shownSpelling(f.substr(d, 1)));
        d += 1;
      }
    } else {
      std::u16string_view pair = d + 1 < n ? f.substr(d, 2) : std::u16string_view{};
      std::u16string_view spelling = pair.empty() ? pair : shownSpelling(pair);
      if (!spelling.empty()) {
        append(d, 2, spelling);
        second(d + 1, s);
        d += 2;
      } else {
        append(d, 1, shownSpelling(f.substr(d, 1)));
        d += 1;
      }
    }
  }
}

// The most letters the line can take, whatever spellings are typed: per character its longest
// spelling, or that of the two-kana entry it begins when longer ("xtsu" for っ, "nn" for ん).
// The guide as shown never holds more than that either, since it shows a typed or a listed
// spelling for every character.
size_t TypingLine::letterBound() const {
  const std::u16string_view f = typableReading();
  size_t letters = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    int32_t longest = isSingleByte(f[i]) ? 1 : romajiTable.longestSpelling(f.substr(i, 1));
    if (f[i] == syllabicN) longest = std::max(longest, 2);
    if (i + 1 < f.size()) longest = std::max(longest, romajiTable.longestSpelling(f.substr(i, 2)));
    letters += static_cast<size_t>(std::max(longest, 1));
  }
  return letters;
}

// ん at p takes "nn" at the end of the line and before the thirteen kana, a single "n" otherwise.
bool TypingLine::isTwoLetterN(int32_t p) const {
  return isTwoLetterNAt(typableReading(), static_cast<size_t>(p));
}

bool TypingLine::view(TypingLineView* out) const {
  if (!out) return false;
  out->displayText = displayText();
  out->reading = reading();
  out->guideDisplay = guideDisplay();
  out->guideDisplayLength = static_cast<int32_t>(out->guideDisplay.size());
  out->typedLength = static_cast<int32_t>(typedText().size() + pendingRomaji().size());
  return true;
}

void TypingLine::start() {
  if (!typing_) {
    auto typing = std::make_unique<Typing>();
    const size_t letters = letterBound();
    typing->typedText.reserve(letters);
    typing->guideDisplay.reserve(letters);
    typing->guideDisplay.assign(guide());
    typing->pendingRomaji.reserve(8);
    typing->spelling.reserve(8);
    std::u16string guideText;
    buildGuide(typableReading(), guideText, &typing->segments);
    typing_ = std::move(typing);
  }
  started = true;
  position = 0;
  startTick = clock_->tickCount();
}

bool TypingLine::isSingleByteAt(int32_t i) const {
  return i >= 0 && i < length && isSingleByte(typableReading()[i]);
}

bool TypingLine::readingSlice(int32_t i, int32_t n, char16_t* out) const {
  if (i < 0 || (n != 1 && n != 2) || i + n - 1 >= length) return false;
  const std::u16string_view f = typableReading();
  for (int32_t k = 0; k < n; ++k) out[k] = f[i + k];
  out[n] = 0;
  return true;
}

bool TypingLine::currentSpelling(int32_t p, std::u16string_view typed, std::u16string* out) const {
  if (!out) return true;
  out->clear();
  if (p < 0 || p >= length) return true;
  if (inputMethod == InputMethod::Kana) {
    currentKanaSpelling(p, typed, out);
    return true;
  }
  const std::u16string_view f = typableReading();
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
    if (p + 2 < length) spelling = shownSpelling(f.substr(p + 1, 2));
    if (spelling.empty() && p + 1 < length) spelling = shownSpelling(f.substr(p + 1, 1));
    if (spelling.empty()) {
      out->assign(shownSpelling(f.substr(p, 1)));
    } else {
      out->push_back(spelling[0]);
    }
    return true;
  }
  // The two-kana entry first, so that an untouched きゃ shows "kya" as the guide does.
  char16_t found[5];
  if ((p + 1 < length && matchShown(f.substr(p, 2), typed, found)) ||
      matchShown(f.substr(p, 1), typed, found))
    out->assign(found);
  return true;
}

bool TypingLine::typeKey(char16_t key) {
  if (!started || finished || position >= length || !typing_) return true;
  if (inputMethod == InputMethod::Kana) return typeKanaKey(key);
  const std::u16string_view f = typableReading();
  const std::u16string_view k{&key, 1};
  std::u16string& typedText = typing_->typedText;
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
    if (c == syllabicN && key == u'n' && typing_->pendingRomaji.empty() &&
        !isTwoLetterN(position)) {
      carriedN = true;
      typedText.push_back(u'n');
      ++position;
      absorbed = true;
      completedWithSingleN = true;
    }
    if (!absorbed) {
      bool accepted;
      if (c == smallTsu && typing_->pendingRomaji.empty()) {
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
  const std::u16string_view f = typableReading();
  const std::u16string_view k{&key, 1};
  if (key == u'x' || key == u'l') {
    typing_->pendingRomaji.clear();
    typing_->pendingRomaji.push_back(key);
    return true;
  }
  char16_t found[5];
  const int32_t p = position;
  if ((p + 1 < length && romajiTable.matchPrefix(f.substr(p + 1, 1), k, found)) ||
      (p + 2 < length && romajiTable.matchPrefix(f.substr(p + 1, 2), k, found))) {
    typing_->typedText.push_back(key);
    ++position;
    return true;
  }
  return false;
}

// The pending letters plus the key must begin a spelling of the character at position, or,
// failing that, of it and the next one together; a whole spelling completes them.
bool TypingLine::typeSpelling(char16_t c, std::u16string_view key) {
  std::u16string& pendingRomaji = typing_->pendingRomaji;
  char16_t candidate[8];
  const size_t pending = pendingRomaji.size();
  if (pending + key.size() >= std::size(candidate)) return false;
  for (size_t i = 0; i < pending; ++i) candidate[i] = pendingRomaji[i];
  candidate[pending] = key[0];
  const std::u16string_view typed{candidate, pending + 1};

  const std::u16string_view f = typableReading();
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
    typing_->typedText.append(pendingRomaji);
    pendingRomaji.clear();
    position += consumed;
  }
  return true;
}

// guideDisplay: the letters typed, the spelling in progress, then the guide from the next
// segment on (past the second half of a two-kana entry).
void TypingLine::rebuildDisplay() {
  Typing& t = *typing_;
  t.guideDisplay.assign(t.typedText);
  currentSpelling(position, t.pendingRomaji, &t.spelling);
  t.guideDisplay.append(t.spelling);
  int32_t q = position + 1;
  if (q < length && t.segments[q].guideLength == 0) q = position + 2;
  if (q < length)
    t.guideDisplay.append(guide().substr(static_cast<size_t>(t.segments[q].guideStart)));
}

void TypingLine::finish() {
  typing_->guideDisplay.assign(typing_->typedText);
  elapsedMs = clock_->tickCount() - startTick;
  keystrokes = carriedKeystrokes + static_cast<int32_t>(typing_->typedText.size());
  finished = true;
}

} // namespace mirabo
