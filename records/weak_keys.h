#pragma once
// The weak-key sheet: a JIS keyboard whose keys are coloured by their miss rate, the kana missed
// most often and the most frequent confusions, all computed from the KeyStats totals. Geometry
// in the dialog's client pixels; the dialog only draws what these functions answer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/key_stats.h"
#include "records/speed_graph.h"

namespace mirabo {

// Below this many counted keys the sheet shows a notice instead of the keyboard.
inline constexpr uint64_t MinWeakKeyCount = 500;
// A kana enters the list of the weakest only with this many keys.
inline constexpr uint32_t MinWeakKanaKeys = 20;
inline constexpr int WeakListRows = 10;

struct Rgb {
  uint8_t r;
  uint8_t g;
  uint8_t b;
  bool operator==(const Rgb&) const = default;
};

// The scale: green at 0 %, yellow at 5 %, red from 15 % on, linear in between; grey for a key
// without keys counted.
inline constexpr Rgb NoDataColour{225, 225, 225};
inline constexpr double ScaleMiddleRate = 0.05;
inline constexpr double ScaleTopRate = 0.15;
Rgb missRateColour(std::optional<double> rate);

// One key of the drawing: its label, the characters it types (unshifted, shifted; 0 for none)
// and its box.
struct KeyCap {
  std::u16string label;
  std::array<char16_t, 2> chars;
  GraphRect box;
};

// The keys of a JIS keyboard that type the guide's letters, digits and symbols, in five rows
// (digits, three letter rows, the space bar) fitted into the upper part of area.
std::vector<KeyCap> keyboardLayout(const GraphRect& area);
// Kana input: each key labelled with its kana legends, plain then shifted ("あぁ" for the 3 key,
// "か" for T); the space bar keeps its name.
void labelWithKana(std::vector<KeyCap>& keys);
// The band below the keys that holds the legend of the scale.
GraphRect legendBand(const GraphRect& area);
// Swatches of the legend: the scale from 0 % to its top in equal steps, and the grey of no data.
struct LegendSwatch {
  GraphRect box;
  Rgb colour;
};
std::vector<LegendSwatch> legendSwatches(const GraphRect& area);

// The key under a point, if any.
const KeyCap* keyAt(const std::vector<KeyCap>& keys, int x, int y);

struct KeyFigures {
  uint32_t keys = 0;
  uint32_t misses = 0;
  std::optional<double> missRate; // none without keys
  std::optional<double> medianMs; // none without timed keys
};
KeyFigures keyFigures(const KeyStats& stats, const KeyCap& key);

struct WeakKana {
  char16_t kana;
  uint32_t keys;
  uint32_t misses;
};
// Highest miss rate first (more keys first on a tie); only kana with misses and at least
// MinWeakKanaKeys keys; at most WeakListRows.
std::vector<WeakKana> weakestKana(const KeyStats& stats);

struct FrequentConfusion {
  char16_t expected;
  char16_t typed;
  uint32_t count;
};
// Most frequent first; at most WeakListRows.
std::vector<FrequentConfusion> frequentConfusions(const KeyStats& stats);

// Texts: "12.5%" (truncated), "き", "k → l 12回", and the line shown for the key under the mouse.
std::u16string rateText(uint32_t misses, uint32_t keys);
std::u16string kanaText(char16_t kana);
std::u16string confusionText(const FrequentConfusion& confusion);
// The same line in kana input, the keys named by their kana ("か → ん 12回").
std::u16string kanaConfusionText(const FrequentConfusion& confusion);
std::u16string keyLineText(const KeyCap& key, const KeyFigures& figures);
// The notice, with the number of keys counted so far.
std::u16string weakKeysNoticeText(uint64_t counted);
std::u16string keyLinePrompt();

} // namespace mirabo
