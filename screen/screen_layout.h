#pragma once
// The arithmetic and the texts of the main window's screens, kept apart from GDI so that every
// size, row and figure can be checked without a window. The painting only draws what these
// functions answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/run_totals.h"
#include "records/history_format.h"
#include "records/record_store.h"

namespace mirabo {

inline constexpr int ScreenWidth = 600;
inline constexpr int ScreenHeight = 108;
// The guide is shown in rows of this many letters of the 8-pixel screen font (592 pixels).
inline constexpr int GuideRowLetters = 74;
// At most this many characters of the next line follow "NEXT: ".
inline constexpr int NextLineLetters = 149;
inline constexpr int HistogramBins = 12;
inline constexpr int BarImageHeight = 54;

struct FontSize {
  int32_t height;
  int32_t width;
};
// The font of the current line: 16 × 8 up to 74 characters, smaller so that a longer line still
// fits its band (75 characters: 14 × 7, 100 characters: 10 × 5).
FontSize sentenceFontSize(size_t displayLength);

// The visible part of a guide: the row holding the cursor, with its typed letters grey, and the
// row after it.
struct GuideRows {
  size_t firstStart = 0;
  size_t firstCount = 0;
  size_t greyCount = 0; // letters from firstStart drawn again in grey
  bool hasSecond = false;
  size_t secondStart = 0;
  size_t secondCount = 0; // may be 0 when the guide ends exactly at the row's start
};
GuideRows guideRows(size_t guideLength, size_t typedLength);

// Width in pixels of the pink part of the 300-pixel progress box.
int32_t progressWidth(int32_t acceptedKeys, int32_t guideTotal);

// The stored results that count: the used slots before the first empty one.
int32_t storedResultCount(const RecordStore& store);
// Milliseconds that guideTotal letters take at the mean stored speed; false with fewer than 20
// stored results.
bool estimatedTimeMs(const RecordStore& store, int32_t guideTotal, uint32_t* out);

// A speed as shown and as the histogram counts it: truncated toward zero (0 for a value that is
// not a number; out-of-range values saturate).
int32_t truncatedSpeed(double speed);
// The histogram bin of a speed, or -1 when it lies outside the 12 bins.
int32_t markedBin(double speed, int32_t origin, int32_t width);
// 1 pixel for an empty bin up to 55 for the fullest one.
int32_t barHeight(int32_t count, int32_t peak);
// The lower bound of bin i, printed beneath its left edge.
int32_t binLabel(int32_t origin, int32_t width, int32_t bin);
// Whether bin i has its label printed: every second bin from the second, and never a label
// below 0 (no speed is negative; a wide spread puts the first bins' bounds there).
bool binLabelShown(int32_t origin, int32_t width, int32_t bin);

std::u16string titleText(std::u16string_view startKeyText);
std::u16string progressText(int32_t acceptedKeys, int32_t guideTotal);
std::u16string elapsedText(uint32_t milliseconds);
std::u16string estimateText(uint32_t milliseconds);
std::u16string nextLineText(std::u16string_view nextDisplayText);
std::u16string resultFiguresText(const RunTotals& totals);
std::u16string histogramNoticeText();
std::u16string decimalText(int32_t value);

inline constexpr char16_t ResultHeading[] =
    u"完了しました。Enterキーを押すとタイトル画面に戻ります。";

} // namespace mirabo
