/*
 * Holds a JIS keyboard as one table of keys and answers questions about it by scan code, position
 * name, key code or legend. Two indexes are computed from the table at compile time: scan code to
 * row, and kana to the keys that type it. A key press is packed into a 16-bit code by kanaKeyCode;
 * the functions that take a code unpack it through jisKeyOfCode and read the legend or letter from
 * the row found.
 */
#include "engine/kana_layout.h"

#include <algorithm>
#include <array>

namespace mirabo {
namespace {

// JIS X 6002 on a JIS keyboard. Shift gives the small kana, を and the brackets and punctuation
// where the layout has them; on the other keys it gives the plain kana, as a kana IME does.
constexpr JisKey Layout[] = {
    {"E01", 0x02, '1', '!', u'ぬ', 0, '1', '!'},
    {"E02", 0x03, '2', '"', u'ふ', 0, '2', '"'},
    {"E03", 0x04, '3', '#', u'あ', u'ぁ', '3', '#'},
    {"E04", 0x05, '4', '$', u'う', u'ぅ', '4', '$'},
    {"E05", 0x06, '5', '%', u'え', u'ぇ', '5', '%'},
    {"E06", 0x07, '6', '&', u'お', u'ぉ', '6', '&'},
    {"E07", 0x08, '7', '\'', u'や', u'ゃ', '7', '\''},
    {"E08", 0x09, '8', '(', u'ゆ', u'ゅ', '8', '('},
    {"E09", 0x0A, '9', ')', u'よ', u'ょ', '9', ')'},
    // Shift+0 types no ASCII character on a JIS keyboard; を counts with わ under "0".
    {"E10", 0x0B, '0', 0, u'わ', u'を', '0', '0'},
    {"E11", 0x0C, '-', '=', u'ほ', 0, '-', '='},
    {"E12", 0x0D, '^', '~', u'へ', 0, '^', '~'},
    {"E13", 0x7D, '\\', '|', u'ー', 0, '\\', '|'},
    {"D01", 0x10, 'q', 'Q', u'た', 0, 'q', 'Q'},
    {"D02", 0x11, 'w', 'W', u'て', 0, 'w', 'W'},
    {"D03", 0x12, 'e', 'E', u'い', u'ぃ', 'e', 'E'},
    {"D04", 0x13, 'r', 'R', u'す', 0, 'r', 'R'},
    {"D05", 0x14, 't', 'T', u'か', 0, 't', 'T'},
    {"D06", 0x15, 'y', 'Y', u'ん', 0, 'y', 'Y'},
    {"D07", 0x16, 'u', 'U', u'な', 0, 'u', 'U'},
    {"D08", 0x17, 'i', 'I', u'に', 0, 'i', 'I'},
    {"D09", 0x18, 'o', 'O', u'ら', 0, 'o', 'O'},
    {"D10", 0x19, 'p', 'P', u'せ', 0, 'p', 'P'},
    {"D11", 0x1A, '@', '`', u'゛', 0, '@', '`'},
    {"D12", 0x1B, '[', '{', u'゜', u'「', '[', '{'},
    {"C01", 0x1E, 'a', 'A', u'ち', 0, 'a', 'A'},
    {"C02", 0x1F, 's', 'S', u'と', 0, 's', 'S'},
    {"C03", 0x20, 'd', 'D', u'し', 0, 'd', 'D'},
    {"C04", 0x21, 'f', 'F', u'は', 0, 'f', 'F'},
    {"C05", 0x22, 'g', 'G', u'き', 0, 'g', 'G'},
    {"C06", 0x23, 'h', 'H', u'く', 0, 'h', 'H'},
    {"C07", 0x24, 'j', 'J', u'ま', 0, 'j', 'J'},
    {"C08", 0x25, 'k', 'K', u'の', 0, 'k', 'K'},
    {"C09", 0x26, 'l', 'L', u'り', 0, 'l', 'L'},
    {"C10", 0x27, ';', '+', u'れ', 0, ';', '+'},
    {"C11", 0x28, ':', '*', u'け', 0, ':', '*'},
    {"C12", 0x2B, ']', '}', u'む', u'」', ']', '}'},
    {"B01", 0x2C, 'z', 'Z', u'つ', u'っ', 'z', 'Z'},
    {"B02", 0x2D, 'x', 'X', u'さ', 0, 'x', 'X'},
    {"B03", 0x2E, 'c', 'C', u'そ', 0, 'c', 'C'},
    {"B04", 0x2F, 'v', 'V', u'ひ', 0, 'v', 'V'},
    {"B05", 0x30, 'b', 'B', u'こ', 0, 'b', 'B'},
    {"B06", 0x31, 'n', 'N', u'み', 0, 'n', 'N'},
    {"B07", 0x32, 'm', 'M', u'も', 0, 'm', 'M'},
    {"B08", 0x33, ',', '<', u'ね', u'、', ',', '<'},
    {"B09", 0x34, '.', '>', u'る', u'。', '.', '>'},
    {"B10", 0x35, '/', '?', u'め', u'・', '/', '?'},
    {"B11", 0x73, '\\', '_', u'ろ', 0, '_', '_'},
    {"A03", 0x39, ' ', ' ', 0, 0, ' ', ' '},
};

// The voiced and semi-voiced kana: the base kana's key, then ゛ or ゜.
constexpr std::u16string_view Voiced = u"がぎぐげござじずぜぞだぢづでどばびぶべぼ";
// Matched with Voiced by index, so both strings must keep the same order and length: が at 0 has か
// at 0.
constexpr std::u16string_view VoicedBase = u"かきくけこさしすせそたちつてとはひふへほ";
constexpr std::u16string_view SemiVoiced = u"ぱぴぷぺぽ";
constexpr std::u16string_view SemiVoicedBase = u"はひふへほ";
// These two must equal the legends of D11 and D12 in Layout, or the second key of a voiced kana
// would match no key.
constexpr char16_t VoicedMark = u'゛';
constexpr char16_t SemiVoicedMark = u'゜';

// The keys of every character of U+3000 to U+30FF, where all the legends lie: one or two
// legends, the second 0 for a single key.
constexpr char16_t LegendBlock = 0x3000;
constexpr size_t LegendBlockSize = 0x100;
using KeyPair = std::array<char16_t, 2>;

// Characters no key types keep the pair {0, 0}, which kanaKeysOf reports as empty. A legend maps
// to itself, を as much as わ; が maps to か and ゛.
constexpr std::array<KeyPair, LegendBlockSize> KeysByKana = [] {
  std::array<KeyPair, LegendBlockSize> keys{};
  auto put = [&](char16_t c, char16_t first, char16_t second) {
    if (c >= LegendBlock && c < LegendBlock + LegendBlockSize)
      keys[c - LegendBlock] = {first, second};
  };
  for (const JisKey& key : Layout) {
    if (key.kana) put(key.kana, key.kana, 0);
    if (key.shiftedKana) put(key.shiftedKana, key.shiftedKana, 0);
  }
  for (size_t i = 0; i < Voiced.size(); ++i) put(Voiced[i], VoicedBase[i], VoicedMark);
  for (size_t i = 0; i < SemiVoiced.size(); ++i)
    put(SemiVoiced[i], SemiVoicedBase[i], SemiVoicedMark);
  return keys;
}();

// Every key is looked up by its scan code at each key typed: one array access.
constexpr uint8_t NoKey = 0xFF;
// Holds row numbers of Layout. NoKey cannot be mistaken for one as long as the layout has fewer
// than 256 keys.
constexpr std::array<uint8_t, 256> KeyByScanCode = [] {
  std::array<uint8_t, 256> index{};
  index.fill(NoKey);
  for (size_t i = 0; i < std::size(Layout); ++i)
    index[Layout[i].scanCode] = static_cast<uint8_t>(i);
  return index;
}();

} // namespace

std::span<const JisKey> jisKeys() {
  return Layout;
}

// The range is tested before the array is read, so any 32-bit value may be passed; one without a
// key gives null. 0x1E finds C01.
const JisKey* jisKeyOfScanCode(uint32_t scanCode) {
  if (scanCode >= KeyByScanCode.size() || KeyByScanCode[scanCode] == NoKey) return nullptr;
  return &Layout[KeyByScanCode[scanCode]];
}

// A plain search through the rows by name, such as "C01"; the match is exact, including case.
const JisKey* jisKeyOfPosition(std::string_view position) {
  for (const JisKey& key : Layout)
    if (position == key.position) return &key;
  return nullptr;
}

// The scan code fills the low byte, with the shift bit and the base above it; jisKeyOfCode relies
// on these parts not overlapping.
char16_t kanaKeyCode(uint8_t scanCode, bool shifted) {
  return static_cast<char16_t>(KanaKeyCodeBase | (shifted ? KanaKeyShiftBit : 0) | scanCode);
}

// In a Windows key message, bits 16 to 23 hold the scan code and bit 24 marks an extended key.
// Extended keys reuse scan codes: the number pad's "/" sends 0x35 like B10, and without this test
// would type め.
std::optional<char16_t> kanaKeyCodeOfKeyMessage(uint32_t lParam, bool shifted) {
  constexpr uint32_t ExtendedKey = 1u << 24;
  if (lParam & ExtendedKey) return std::nullopt;
  const JisKey* key = jisKeyOfScanCode((lParam >> 16) & 0xFF);
  if (!key) return std::nullopt;
  return kanaKeyCode(key->scanCode, shifted);
}

const JisKey* jisKeyOfCode(char16_t code) {
  // With the shift bit and the scan code masked off, just the base may remain; other characters
  // are turned away before their low byte could be taken for a scan code.
  if ((code & ~(KanaKeyShiftBit | 0xFF)) != KanaKeyCodeBase) return nullptr;
  return jisKeyOfScanCode(code & 0xFF);
}

bool isShiftedCode(char16_t code) {
  return jisKeyOfCode(code) && (code & KanaKeyShiftBit) != 0;
}

char16_t kanaOfCode(char16_t code) {
  const JisKey* key = jisKeyOfCode(code);
  if (!key) return 0;
  // Shift on a key without a second legend still gives the plain kana: shifted E03 gives ぁ, but
  // shifted C01 gives ち. The space bar has neither and gives 0.
  return isShiftedCode(code) && key->shiftedKana ? key->shiftedKana : key->kana;
}

char16_t asciiOfCode(char16_t code) {
  const JisKey* key = jisKeyOfCode(code);
  // A unit that is no key code passes as itself if it is printable ASCII. For key codes the result
  // may also be 0, as for Shift+0.
  if (!key) return code >= 0x20 && code <= 0x7E ? code : 0;
  return isShiftedCode(code) ? key->shiftedAscii : key->ascii;
}

// The counted letter can differ from the typed one. B11 types a backslash unshifted but counts as
// "_", which keeps it apart from E13, and Shift+0 counts as "0". A unit that is no key code is
// returned unchanged.
char16_t countedLetterOfCode(char16_t code) {
  const JisKey* key = jisKeyOfCode(code);
  if (!key) return code;
  return isShiftedCode(code) ? key->countedShiftedAscii : key->countedAscii;
}

// The way from a guide's character to its statistics letter: ASCII stands for itself, ち gives "a"
// and を gives "0".
char16_t countedLetterOfGuideUnit(char16_t unit) {
  if (unit >= 0x20 && unit <= 0x7E) return unit;
  for (const JisKey& key : Layout) {
    // The test for a legend matters because empty legends are 0: a unit of 0 would otherwise match
    // the first key without one.
    if (key.kana && key.kana == unit) return key.countedAscii;
    if (key.shiftedKana && key.shiftedKana == unit) return key.countedShiftedAscii;
  }
  return 0;
}

// The unshifted letter is compared first, so where both are the same the plain legend wins: "0"
// gives わ rather than を, and "_" gives ろ.
char16_t kanaLegendOfLetter(char16_t letter) {
  for (const JisKey& key : Layout) {
    if (key.countedAscii == letter) return key.kana;
    if (key.countedShiftedAscii == letter) return key.shiftedKana;
  }
  return 0;
}

// The view points into the constant table and stays valid for the whole run. が gives two units, か
// and ゛, あ gives one, and a character without keys gives an empty view.
std::u16string_view kanaKeysOf(char16_t c) {
  if (c < LegendBlock || c >= LegendBlock + LegendBlockSize) return {};
  const KeyPair& keys = KeysByKana[c - LegendBlock];
  if (keys[0] == 0) return {};
  return {keys.data(), keys[1] ? size_t{2} : size_t{1}};
}

// Reads key names separated by spaces, with "S-" before a shifted one: "C01 S-E03" gives the codes
// for ち and ぁ. An unknown name returns false and leaves the codes read before it in place; empty
// text succeeds with no codes.
bool parseKanaKeys(std::string_view text, std::u16string* codes) {
  codes->clear();
  while (!text.empty()) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    // The last name has no space after it, so find gives npos, which is cut to the text's length.
    const size_t end = std::min(text.find(' '), text.size());
    std::string_view token = text.substr(0, end);
    text.remove_prefix(end);
    const bool shifted = token.substr(0, 2) == "S-";
    if (shifted) token.remove_prefix(2);
    const JisKey* key = jisKeyOfPosition(token);
    if (!key) return false;
    codes->push_back(kanaKeyCode(key->scanCode, shifted));
  }
  return true;
}

} // namespace mirabo
