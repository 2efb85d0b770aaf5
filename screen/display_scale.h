#pragma once
// How big the main window's picture is drawn: the window's DPI (96 at a display scale of 100 %)
// times the user's own zoom. Every size of the screens is given at 96 DPI and 100 % and goes
// through these functions, so that at 96 DPI and 100 % every pixel stays where it always was.
#include <cstdint>
#include <string_view>

#include "screen/screen_layout.h"

namespace mirabo {

inline constexpr int32_t BaseDpi = 96;
inline constexpr int32_t BaseZoomPercent = 100;
// The sizes the 設定 menu offers, on top of the display's scale.
inline constexpr int32_t ZoomChoices[] = {100, 125, 150, 200};
inline constexpr char DisplayZoomKey[] = "display_zoom";

struct DisplayScale {
  int32_t dpi = BaseDpi;
  int32_t zoomPercent = BaseZoomPercent;
};

// A DPI outside 48 … 960 (a broken answer of the system) counts as 96; a zoom that is not one
// of the choices as 100.
DisplayScale makeDisplayScale(int32_t dpi, int32_t zoomPercent);
// The zoom a settings value names ("125"), or 100 for anything else.
int32_t parseZoomPercent(std::string_view text);
bool isUnscaled(DisplayScale scale);

// A length or a coordinate, rounded to the nearest pixel (halves away from zero): the edges two
// areas share stay shared.
int32_t scaledPixels(DisplayScale scale, int32_t pixels);
// A font cell: its width rounded down (so that 74 letters still fit the 592 pixels meant for
// them at any scale), its height kept in the same proportion to the width. A width of 0 (the
// system's choice) stays 0 with the height scaled alone.
FontSize scaledFontSize(DisplayScale scale, FontSize base);

} // namespace mirabo
