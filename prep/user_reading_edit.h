#pragma once
// A correction the user makes in the program, checked the way UserReadings.txt is read and put
// into the file's text without disturbing the user's own lines and comments.
#include "engine/kana_romaji_table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mirabo {

enum class UserReadingCheck : std::uint8_t {
  Accepted,
  NoWord,       // nothing chosen, or a lone hiragana or punctuation mark
  WordHasSpace, // the file separates word and reading with spaces
  CommentMark,  // a word starting with # would be a comment line
  NotKana,      // the reading is not hiragana or katakana
  NotTypable,   // a kana the table has no spelling for (ゕ, ゟ)
};

// Checks the word and the typed reading (spaces around it are dropped); on Accepted, hiragana
// holds the reading as the file keeps it.
UserReadingCheck checkUserReading(std::u16string_view surface, std::u16string_view typed,
                                  const KanaRomajiTable& table, std::u16string& hiragana);

// The file's text with the word read as hiragana: the last line for the word gets the new
// reading in place (that line wins when the file is read); otherwise a line is added at the end.
// Every other byte stays: comments, a BOM, the file's own line ends. An empty file becomes one
// with a BOM and Windows line ends, as Notepad expects.
std::string withUserReading(std::string_view file, std::u16string_view surface,
                            std::u16string_view hiragana);

} // namespace mirabo
