#pragma once
// Kana input on a JIS keyboard: the JIS X 6002 kana layout as a table of physical keys, and the
// keys that type each character of a reading. A key is named by its PC scan code, so that the
// layout holds whatever keyboard layout the system believes is attached.
//
// In kana input the typing engine is given key codes instead of characters: kanaKeyCode(scan,
// shifted) for a key of the layout, or the character itself for a key outside it (a numeric
// keypad digit, Enter). A key of the layout types its kana where the reading has kana, and its
// ASCII character (that of a JIS keyboard) where the text has letters, digits and symbols.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mirabo {

enum class InputMethod : uint8_t { Romaji, Kana };

struct JisKey {
  const char* position; // ISO 9995 position: "E01" is the 1 key, "B11" the ろ key, "A03" space
  uint8_t scanCode;
  char16_t ascii;        // what it types on a JIS keyboard; 0 for none
  char16_t shiftedAscii; // 0 for none (Shift+0)
  char16_t kana;         // 0 for the space bar
  char16_t shiftedKana;  // 0 where Shift gives the plain kana
  // The letter its keys count under in the weak-key totals: ascii, except for the ろ key, whose
  // "\" is the ¥ key's character and counts as "_" (what the keyboard drawing labels it).
  char16_t countedAscii;
  char16_t countedShiftedAscii;
};

// Every key of the layout, in rows from the digits down, then the space bar.
std::span<const JisKey> jisKeys();
const JisKey* jisKeyOfScanCode(uint32_t scanCode);
const JisKey* jisKeyOfPosition(std::string_view position);

// Key codes of the layout's keys: a private-use unit that no reading holds.
inline constexpr char16_t KanaKeyCodeBase = 0xE000;
inline constexpr char16_t KanaKeyShiftBit = 0x100;
char16_t kanaKeyCode(uint8_t scanCode, bool shifted);
const JisKey* jisKeyOfCode(char16_t code);
bool isShiftedCode(char16_t code);
// The key code of a WM_KEYDOWN or WM_CHAR lParam (scan code in bits 16 to 23, the extended-key
// flag in bit 24) when its key is on the layout: the keypad's "/" (0x35, extended) is not.
std::optional<char16_t> kanaKeyCodeOfKeyMessage(uint32_t lParam, bool shifted);

// What the key code types: its kana (0 for none), its ASCII character (0 for none; a printable
// ASCII character from a key outside the layout is itself), and the letter its key counts under
// in the totals (a key outside the layout counts as itself, mostly outside the letters).
char16_t kanaOfCode(char16_t code);
char16_t asciiOfCode(char16_t code);
char16_t countedLetterOfCode(char16_t code);
// The counted letter of the key that types one unit of a kana guide: a kana legend or ASCII.
char16_t countedLetterOfGuideUnit(char16_t unit);
// The kana legend of the key a counted letter belongs to (its shifted kana for a shifted
// letter); 0 for a letter no key of the layout counts, or a shifted letter whose key has no
// shifted kana ("A" is Shift with the ち key: shown as "A").
char16_t kanaLegendOfLetter(char16_t letter);

// The kana keys that type c, one legend a key: "か" for か, "か゛" for が, "は゜" for ぱ,
// "「" for 「; empty when the layout has no key for it (letters, digits, symbols, and kana such
// as ゔ that are typed as the romaji table spells them).
std::u16string_view kanaKeysOf(char16_t c);

// Text key notation for tools: positions separated by spaces, "S-" before a shifted key
// ("S-E03" is ぁ). False for an unknown position.
bool parseKanaKeys(std::string_view text, std::u16string* codes);

} // namespace mirabo
