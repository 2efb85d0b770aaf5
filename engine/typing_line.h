#pragma once
// One sentence of a typing run: its display text, its kana reading, the romaji guide built from
// the table, and the matching state that typeKey advances key by key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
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

class TypingLine {
public:
  explicit TypingLine(const Clock& clock);

  bool build(std::u16string_view reading, std::u16string_view displayText);
  bool view(TypingLineView* out) const;

  // A key is one UTF-16 unit as typed; only printable ASCII can ever match.
  bool typeKey(char16_t key);
  bool isSingleByteAt(int32_t i) const;
  bool readingSlice(int32_t i, int32_t n, char16_t* out) const;
  bool currentSpelling(int32_t p, std::u16string_view typed, std::u16string* out) const;

  // Started by the run (beginTyping, or when the previous line finished).
  void start();

  KanaRomajiTable romajiTable;
  bool carriedN = false;
  bool started = false;
  bool finished = false;
  int32_t position = 0;
  int32_t length = 0;
  uint32_t startTick = 0;
  int32_t keystrokes = 0;
  int32_t misses = 0;
  uint32_t elapsedMs = 0;
  std::u16string displayText;
  std::u16string reading;
  std::u16string typableReading;
  std::u16string typedText;
  std::u16string pendingRomaji;
  std::u16string guideDisplay;
  int32_t guideLength = 0;
  std::u16string guide;
  std::vector<KanaSegment> segments;

private:
  void reserveLetters(size_t units);
  void buildGuide();
  bool isTwoLetterN(int32_t p) const;
  void appendGuide(int32_t d, int32_t count, std::u16string_view letters);
  bool typeSmallTsu(char16_t key);
  bool typeSpelling(char16_t c, std::u16string_view key);
  void rebuildDisplay();
  void finish();

  const Clock* clock_;
  std::u16string spelling_; // currentSpelling's output while typing, reused from key to key
};

} // namespace mirabo
