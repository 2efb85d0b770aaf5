/*
 * Scales by one fraction, dpi × zoom over 96 × 100 = 9600, worked in 64 bits and divided once, so
 * no partial factor is rounded on the way. makeDisplayScale and parseZoomPercent filter what comes
 * from outside; the scaling functions check nothing in the scale they are given.
 */
#include "screen/display_scale.h"

#include <charconv>

namespace mirabo {
namespace {

constexpr int32_t LowestDpi = 48;
constexpr int32_t HighestDpi = 960;

int64_t numerator(DisplayScale s) {
  return static_cast<int64_t>(s.dpi) * s.zoomPercent;
}
constexpr int64_t Denominator = static_cast<int64_t>(BaseDpi) * BaseZoomPercent;

bool isZoomChoice(int32_t zoom) {
  for (int32_t choice : ZoomChoices)
    if (choice == zoom) return true;
  return false;
}

} // namespace

DisplayScale makeDisplayScale(int32_t dpi, int32_t zoomPercent) {
  DisplayScale s;
  if (dpi >= LowestDpi && dpi <= HighestDpi) s.dpi = dpi;
  if (isZoomChoice(zoomPercent)) s.zoomPercent = zoomPercent;
  return s;
}

int32_t parseZoomPercent(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value);
  if (parsed.ec != std::errc() || parsed.ptr != end || !isZoomChoice(value)) return BaseZoomPercent;
  return value;
}

bool isUnscaled(DisplayScale scale) {
  return numerator(scale) == Denominator;
}

int32_t scaledPixels(DisplayScale scale, int32_t pixels) {
  const int64_t product = static_cast<int64_t>(pixels) * numerator(scale);
  const int64_t half = Denominator / 2;
  // Integer division cuts toward zero, so a negative product is rounded by its size. At 120 DPI
  // and 100 %, 18 gives (216000 + 4800) / 9600 = 23 and -18 gives -23.
  const int64_t rounded =
      product >= 0 ? (product + half) / Denominator : -((-product + half) / Denominator);
  return static_cast<int32_t>(rounded);
}

FontSize scaledFontSize(DisplayScale scale, FontSize base) {
  if (base.width <= 0) return {scaledPixels(scale, base.height), base.width};
  int64_t width = static_cast<int64_t>(base.width) * numerator(scale) / Denominator;
  if (width < 1) width = 1;
  // Taken from the rounded width: {14, 7} at 120 DPI gives width 8, then height 14 * 8 / 7 = 16.
  const int64_t height = static_cast<int64_t>(base.height) * width / base.width;
  return {static_cast<int32_t>(height), static_cast<int32_t>(width)};
}

} // namespace mirabo
