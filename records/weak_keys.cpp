/*
 * Computes what a weak-key display shows from the KeyStats totals, keeping no state between calls.
 * keyboardLayout yields the key caps, which labelWithKana may relabel; keyAt finds the cap under a
 * point, and keyFigures sums the totals of its characters for missRateColour and keyLineText.
 * weakestKana and frequentConfusions build ranked lists whose entries the text functions put into
 * words. Keyboard and legend share the grid of pitchOf, so they stay aligned for a given area.
 */
#include "records/weak_keys.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/kana_layout.h"
#include "records/record_store.h"

namespace mirabo {
namespace {

struct KeyDef {
  const char16_t* label;
  char16_t plain;
  char16_t shifted;
};

// A JIS keyboard as printed: the ¥ key types "\" and "|", the ろ key "_" (its "\" is the same
// character as the ¥ key's, and counts there; a Japanese font shows "\" as "¥" anyway, so the ろ
// key is labelled with the character it counts).
constexpr KeyDef DigitRow[] = {
    {u"1", '1', '!'}, {u"2", '2', '"'},  {u"3", '3', '#'}, {u"4", '4', '$'}, {u"5", '5', '%'},
    {u"6", '6', '&'}, {u"7", '7', '\''}, {u"8", '8', '('}, {u"9", '9', ')'}, {u"0", '0', 0},
    {u"-", '-', '='}, {u"^", '^', '~'},  {u"¥", '\\', '|'}};
constexpr KeyDef UpperRow[] = {{u"Q", 'q', 'Q'}, {u"W", 'w', 'W'}, {u"E", 'e', 'E'},
                               {u"R", 'r', 'R'}, {u"T", 't', 'T'}, {u"Y", 'y', 'Y'},
                               {u"U", 'u', 'U'}, {u"I", 'i', 'I'}, {u"O", 'o', 'O'},
                               {u"P", 'p', 'P'}, {u"@", '@', '`'}, {u"[", '[', '{'}};
constexpr KeyDef HomeRow[] = {{u"A", 'a', 'A'}, {u"S", 's', 'S'}, {u"D", 'd', 'D'},
                              {u"F", 'f', 'F'}, {u"G", 'g', 'G'}, {u"H", 'h', 'H'},
                              {u"J", 'j', 'J'}, {u"K", 'k', 'K'}, {u"L", 'l', 'L'},
                              {u";", ';', '+'}, {u":", ':', '*'}, {u"]", ']', '}'}};
constexpr KeyDef LowerRow[] = {{u"Z", 'z', 'Z'}, {u"X", 'x', 'X'}, {u"C", 'c', 'C'},
                               {u"V", 'v', 'V'}, {u"B", 'b', 'B'}, {u"N", 'n', 'N'},
                               {u"M", 'm', 'M'}, {u",", ',', '<'}, {u".", '.', '>'},
                               {u"/", '/', '?'}, {u"_", '_', 0}};

struct RowDef {
  const KeyDef* keys;
  int count;
  int offsetQuarters; // indent of the row in quarters of a key
};
// The counts are written by hand and must match the arrays above, since keyboardLayout reads
// exactly that many entries. Indent plus four quarters per key must stay within 52, the quarters
// in KeysAcross; the upper row reaches 2 + 48 = 50.
constexpr RowDef Rows[] = {
    {DigitRow, 13, 0}, {UpperRow, 12, 2}, {HomeRow, 12, 3}, {LowerRow, 11, 5}};

// Thirteen keys across (the digit row is the widest); four rows of keys, the space bar and the
// legend down.
constexpr int KeysAcross = 13;
constexpr int RowsDown = 5;
constexpr int LegendRows = 1;
constexpr int SpaceKeys = 6;
constexpr int SpaceOffsetQuarters = 14;
constexpr int LegendSteps = 6;

struct Pitch {
  int x;
  int y;
  int left; // the keyboard is centred in the area
  int top;
};

// Whole-pixel pitches: an area 400 wide gives 400 / 13 = 30 per key, uses 390 and leaves 5 on the
// left. Spare height stays at the bottom. The minimum of 1 keeps a tiny area from giving a pitch
// of 0, though the keys then run past its edges.
Pitch pitchOf(const GraphRect& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const int x = std::max(1, width / KeysAcross);
  const int y = std::max(1, height / (RowsDown + LegendRows));
  const int used = x * KeysAcross;
  return {x, y, area.left + (width - used) / 2, area.top};
}

// Keys stand one pixel apart inside their pitch, so neighbours never touch.
GraphRect keyBox(const Pitch& p, int row, int quarters, int widthKeys) {
  // Multiplying before dividing keeps the keys of a row exactly one pitch apart: at a pitch of 30,
  // indents of 3 and 7 quarters start at 22 and 52.
  const int left = p.left + quarters * p.x / 4;
  const int top = p.top + row * p.y;
  return {left + 1, top + 1, left + widthKeys * p.x - 1, top + p.y - 1};
}

// f must lie in 0 to 1, which keeps the result between a and b and so within a byte;
// missRateColour clamps the rate to ensure it.
uint8_t blend(uint8_t a, uint8_t b, double f) {
  return static_cast<uint8_t>(std::lround(a + (static_cast<int>(b) - static_cast<int>(a)) * f));
}

Rgb blend(const Rgb& a, const Rgb& b, double f) {
  return {blend(a.r, b.r, f), blend(a.g, b.g, f), blend(a.b, b.b, f)};
}

constexpr Rgb ScaleLow{99, 190, 123};
constexpr Rgb ScaleMiddle{255, 220, 90};
constexpr Rgb ScaleHigh{230, 70, 60};

std::u16string decimal(uint64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// A key as the lists name it: the space and keys outside the letters in words.
std::u16string keyName(char16_t key) {
  if (key == u' ') return u"スペース";
  if (key == OtherKey) return u"その他";
  return std::u16string(1, key);
}

// Adds one character's totals to running sums, so that keyFigures can pool both characters of a
// key. A character that letterIndex does not know adds nothing.
void addLetter(const KeyStats& stats, char16_t c, KeyFigures& figures,
               std::array<uint32_t, TimeBuckets>& times) {
  const std::optional<int> index = letterIndex(c);
  if (!index) return;
  const LetterStats& letter = stats.letters[static_cast<size_t>(*index)];
  figures.keys += letter.keys;
  figures.misses += letter.misses;
  for (size_t b = 0; b < times.size(); ++b) times[b] += letter.times[b];
}

} // namespace

Rgb missRateColour(std::optional<double> rate) {
  if (!rate) return NoDataColour;
  // Rates beyond the top share its red, so 30% looks like 15%. Each half of the scale is then
  // blended on its own: 2.5% is halfway from green to yellow, {177, 205, 107}.
  const double r = std::clamp(*rate, 0.0, ScaleTopRate);
  if (r <= ScaleMiddleRate) return blend(ScaleLow, ScaleMiddle, r / ScaleMiddleRate);
  return blend(ScaleMiddle, ScaleHigh, (r - ScaleMiddleRate) / (ScaleTopRate - ScaleMiddleRate));
}

std::vector<KeyCap> keyboardLayout(const GraphRect& area) {
  const Pitch p = pitchOf(area);
  std::vector<KeyCap> keys;
  for (int row = 0; row < static_cast<int>(std::size(Rows)); ++row) {
    const RowDef& def = Rows[row];
    for (int i = 0; i < def.count; ++i) {
      const KeyDef& k = def.keys[i];
      keys.push_back(
          {k.label, {k.plain, k.shifted}, keyBox(p, row, def.offsetQuarters + 4 * i, 1)});
    }
  }
  // The space bar sits on row 4, below the four rows of the table, and starts 14 quarters in, that
  // is 3.5 keys from the left.
  keys.push_back({u"スペース", {u' ', 0}, keyBox(p, 4, SpaceOffsetQuarters, SpaceKeys)});
  return keys;
}

// Changes labels only. The characters stay as they were, so keyFigures counts the same keys in
// either labelling. The first entry with a kana whose countedAscii equals the unshifted character
// wins; a key without one keeps its label.
void labelWithKana(std::vector<KeyCap>& keys) {
  for (KeyCap& cap : keys) {
    for (const JisKey& key : jisKeys()) {
      if (key.countedAscii != cap.chars[0] || key.kana == 0) continue;
      cap.label.assign(1, key.kana);
      if (key.shiftedKana) cap.label.push_back(key.shiftedKana);
      break;
    }
  }
}

GraphRect legendBand(const GraphRect& area) {
  const Pitch p = pitchOf(area);
  const int top = p.top + RowsDown * p.y;
  // The limit matters only when the area is less than six pixels high and the minimum pitch of 1
  // pushes the rows past its bottom.
  return {area.left, top, area.right, std::min(area.bottom, top + p.y)};
}

// The swatches stand in the middle half of the band, with room for the labels on both sides.
std::vector<LegendSwatch> legendSwatches(const GraphRect& area) {
  const GraphRect band = legendBand(area);
  const int width = band.right - band.left;
  // Ten swatch widths fill the middle half: six for the scale, three of gap, one for the grey. In
  // a band 400 wide a swatch is 20, the scale runs from 100 to 220 and the grey from 280 to 300.
  const int swatch = std::max(1, width / 2 / (LegendSteps + 4));
  const int left = band.left + width / 4;
  const int top = band.top + (band.bottom - band.top) / 4;
  const int bottom = band.bottom - (band.bottom - band.top) / 4;
  std::vector<LegendSwatch> swatches;
  for (int i = 0; i < LegendSteps; ++i) {
    // Dividing by one less than the number of steps makes the last swatch the top of the scale: 0,
    // 3, 6, 9, 12 and 15%.
    const double rate = ScaleTopRate * i / (LegendSteps - 1);
    swatches.push_back(
        {{left + i * swatch, top, left + (i + 1) * swatch, bottom}, missRateColour(rate)});
  }
  // Room for "15%以上" between the scale and the grey of no data.
  const int grey = left + (LegendSteps + 3) * swatch;
  swatches.push_back({{grey, top, grey + swatch, bottom}, NoDataColour});
  return swatches;
}

// Right and bottom edges are outside the box, and the gaps between keys belong to no key. The
// result points into keys, so it is valid only until that vector is changed or destroyed.
const KeyCap* keyAt(const std::vector<KeyCap>& keys, int x, int y) {
  for (const KeyCap& key : keys) {
    if (x >= key.box.left && x < key.box.right && y >= key.box.top && y < key.box.bottom)
      return &key;
  }
  return nullptr;
}

// The rate comes from the pooled counts, not from averaging two rates: 3 misses in 90 keys plus 2
// in 10 give 5%. The median is likewise taken from the summed time buckets, since two medians
// cannot be combined. With no keys counted the rate stays empty, which missRateColour shows as
// grey.
KeyFigures keyFigures(const KeyStats& stats, const KeyCap& key) {
  KeyFigures figures;
  std::array<uint32_t, TimeBuckets> times{};
  for (char16_t c : key.chars)
    if (c != 0) addLetter(stats, c, figures, times);
  if (figures.keys > 0) figures.missRate = static_cast<double>(figures.misses) / figures.keys;
  figures.medianMs = medianTimeMs(times);
  return figures;
}

std::vector<WeakKana> weakestKana(const KeyStats& stats) {
  std::vector<WeakKana> rows;
  for (int slot = 0; slot < KanaSlots; ++slot) {
    const KanaCount& k = stats.kana[static_cast<size_t>(slot)];
    // The minimum count keeps a kana typed only a few times from heading the list after a single
    // miss.
    if (k.keys >= MinWeakKanaKeys && k.misses > 0)
      rows.push_back({kanaOfSlot(slot), k.keys, k.misses});
  }
  // a.misses / a.keys > b.misses / b.keys, compared without division.
  std::stable_sort(rows.begin(), rows.end(), [](const WeakKana& a, const WeakKana& b) {
    // For 3 misses in 40 keys against 2 in 25 this compares 75 with 80, so the second ranks first
    // (8% against 7.5%). The 64-bit products cannot overflow, and equal rates compare exactly
    // equal, which the tie rule below relies on.
    const uint64_t left = uint64_t{a.misses} * b.keys;
    const uint64_t right = uint64_t{b.misses} * a.keys;
    if (left != right) return left > right;
    return a.keys > b.keys;
  });
  if (rows.size() > WeakListRows) rows.resize(WeakListRows);
  return rows;
}

std::vector<FrequentConfusion> frequentConfusions(const KeyStats& stats) {
  std::vector<FrequentConfusion> rows;
  for (int e = 0; e < LetterCount; ++e)
    for (int k = 0; k < TypedKinds; ++k) {
      const uint32_t n = stats.confusions[static_cast<size_t>(e)][static_cast<size_t>(k)];
      if (n > 0) rows.push_back({static_cast<char16_t>(FirstLetter + e), typedOfIndex(k), n});
    }
  // Equal counts keep the order of the loops above, by expected character and then by typed index,
  // so the list does not shuffle between calls on the same totals.
  std::stable_sort(
      rows.begin(), rows.end(),
      [](const FrequentConfusion& a, const FrequentConfusion& b) { return a.count > b.count; });
  if (rows.size() > WeakListRows) rows.resize(WeakListRows);
  return rows;
}

std::u16string rateText(uint32_t misses, uint32_t keys) {
  if (keys == 0) return u"-";
  // Works in tenths of a percent, in 64 bits because misses * 1000 would overflow 32 bits beyond
  // about 4.29 million. 2 misses in 3 keys give 666, shown as 66.6%.
  const uint64_t perMille = uint64_t{misses} * 1000 / keys;
  return decimal(perMille / 10) + u"." + decimal(perMille % 10) + u"%";
}

std::u16string kanaText(char16_t kana) {
  return keyName(kana);
}

std::u16string confusionText(const FrequentConfusion& confusion) {
  return keyName(confusion.expected) + u" → " + keyName(confusion.typed) + u" " +
         decimal(confusion.count) + u"回";
}

namespace {

// A character without a kana legend falls back to keyName, so the space and OtherKey can still
// appear as words.
std::u16string kanaKeyName(char16_t letter) {
  const char16_t legend = kanaLegendOfLetter(letter);
  return legend ? std::u16string(1, legend) : keyName(letter);
}

} // namespace

std::u16string kanaConfusionText(const FrequentConfusion& confusion) {
  return kanaKeyName(confusion.expected) + u" → " + kanaKeyName(confusion.typed) + u" " +
         decimal(confusion.count) + u"回";
}

// Uses the label as it stands, so after labelWithKana the line names the key by its kana. A key
// with no counts gets its own sentence, and the median part is left out when no time was recorded.
// Milliseconds are cut, not rounded: 182.7 is shown as 182.
std::u16string keyLineText(const KeyCap& key, const KeyFigures& figures) {
  std::u16string line = key.label + u"：";
  if (figures.keys == 0) return line + u"まだ打たれていません";
  line += u"ミス率 " + rateText(figures.misses, figures.keys) + u"（" + decimal(figures.keys) +
          u"打鍵中" + decimal(figures.misses) + u"回）";
  if (figures.medianMs)
    line += u"、所要時間の中央値 " + decimal(static_cast<uint64_t>(*figures.medianMs)) + u"ミリ秒";
  return line;
}

// Both limits in the sentence come from the constants, so changing one changes the text with it.
// The caller decides when to show the notice; counted is only printed here.
std::u16string weakKeysNoticeText(uint64_t counted) {
  return u"打鍵数が" + decimal(MinRecordKeystrokes) + u"以上のタイピング記録で合わせて" +
         decimal(MinWeakKeyCount) +
         u"打鍵以上を数えると、ここにキーごとのミス率が表示されます。（現在" + decimal(counted) +
         u"打鍵）";
}

std::u16string keyLinePrompt() {
  return u"キーにマウスを置くと、ミス率と所要時間の中央値が表示されます。";
}

} // namespace mirabo
