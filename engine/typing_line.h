#pragma once
// One sentence of a typing run: its display text, its kana reading, the romaji guide built from
// the table, and the matching state that typeKey advances key by key.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/kana_layout.h"
#include "engine/guide_spelling.h"
#include "engine/kana_romaji_table.h"

namespace mirabo {

struct KanaSegment {
  int32_t readingIndex;
  int32_t readingCount; // 2 for the first character of a two-kana entry such as きゃ
  int32_t guideStart;
  int32_t guideLength; // 0 for the second character of a two-kana entry
};

struct TypingLineView {
  std::u16string_view displayText;
  std::u16string_view reading;
  std::u16string_view guideDisplay;
  int32_t guideDisplayLength = 0;
  int32_t typedLength = 0; // leading letters of guideDisplay already typed
};

// A run can hold a million lines (a text of nothing but 。), so a line keeps only what it needs
// until it is typed: its texts in one block sized from them, and the table shared with every
// other line. The letters typed, the guide as shown and the segments are made when the line is
// started, sized from its own reading, so typing never allocates.
class TypingLine {
public:
  // The table is the program's own, shared by every line.
  explicit TypingLine(const Clock& clock);
  TypingLine(const Clock& clock, KanaRomajiTable table);
  ~TypingLine();
  TypingLine(const TypingLine&) = delete;
  TypingLine& operator=(const TypingLine&) = delete;

  // The spellings the guide shows first; set before build. None: the table's first ones.
  void setGuideSpellings(std::shared_ptr<const GuideSpellings> spellings);
  bool build(std::u16string_view reading, std::u16string_view displayText);
  bool view(TypingLineView* out) const;

  // A key is one UTF-16 unit as typed; only printable ASCII can ever match.
  bool typeKey(char16_t key);
  bool isSingleByteAt(int32_t i) const;
  bool readingSlice(int32_t i, int32_t n, char16_t* out) const;
  bool currentSpelling(int32_t p, std::u16string_view typed, std::u16string* out) const;

  // Started by the run (beginTyping, or when the previous line finished).
  void start();

  std::u16string_view displayText() const { return text(0); }
  std::u16string_view reading() const { return text(1); }
  std::u16string_view typableReading() const { return text(2); }
  // The romaji guide built from the first spellings; never changed after build.
  std::u16string_view guide() const { return text(3); }
  // The guide as shown: typed letters, the spelling in progress, the rest of the guide.
  std::u16string_view guideDisplay() const;
  // Letters accepted for completed reading characters, and those of the one in progress.
  std::u16string_view typedText() const;
  std::u16string_view pendingRomaji() const;
  // One entry per character of the typable reading.
  std::vector<KanaSegment> segments() const;

  KanaRomajiTable romajiTable;
  // Set before build: kana input matches key codes of the JIS kana layout (see kana_layout.h).
  InputMethod inputMethod = InputMethod::Romaji;
  bool carriedN = false;
  bool started = false;
  bool finished = false;
  int32_t position = 0;
  int32_t length = 0;
  uint32_t startTick = 0;
  int32_t keystrokes = 0;
  // Letters typed on this line before it was started again with a corrected reading.
  int32_t carriedKeystrokes = 0;
  int32_t misses = 0;
  uint32_t elapsedMs = 0;
  int32_t guideLength = 0;

private:
  struct Typing;

  std::u16string_view text(int part) const;
  // Without chosen spellings these are the table's own lookups, at the same cost per key.
  std::u16string_view shownSpelling(std::u16string_view kana) const {
    return guideSpellings_ ? chosenSpelling(kana) : romajiTable.firstSpelling(kana);
  }
  bool matchShown(std::u16string_view kana, std::u16string_view typed, char16_t* out) const {
    return guideSpellings_ ? matchChosen(kana, typed, out)
                           : romajiTable.matchPrefix(kana, typed, out);
  }
  std::u16string_view chosenSpelling(std::u16string_view kana) const;
  bool matchChosen(std::u16string_view kana, std::u16string_view typed, char16_t* out) const;
  void buildTypable(std::u16string_view reading, std::u16string& out) const;
  void buildGuide(std::u16string_view typable, std::u16string& guide,
                  std::vector<KanaSegment>* segments) const;
  size_t letterBound() const;
  bool isTwoLetterN(int32_t p) const;
  bool typeSmallTsu(char16_t key);
  bool typeSpelling(char16_t c, std::u16string_view key);
  // Kana input (typing_line_kana.cpp).
  void buildKanaGuide(std::u16string_view typable, std::u16string& guide,
                      std::vector<KanaSegment>* segments) const;
  void currentKanaSpelling(int32_t p, std::u16string_view typed, std::u16string* out) const;
  bool typeKanaKey(char16_t code);
  bool acceptKanaKey(char16_t code);
  void rebuildDisplay();
  void finish();

  const Clock* clock_;
  std::shared_ptr<const GuideSpellings> guideSpellings_;
  // displayText, reading, typableReading and guide, one after the other.
  std::u16string texts_;
  uint32_t ends_[4] = {0, 0, 0, 0};
  std::unique_ptr<Typing> typing_; // from start on
};

} // namespace mirabo
