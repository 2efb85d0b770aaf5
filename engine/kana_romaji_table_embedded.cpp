/*
 * Builds the romaji table from a byte array linked into the program itself.
 */
#include "engine/kana_romaji_table.h"

namespace mirabo {

extern const uint8_t kanaRomajiImage[];
extern const size_t kanaRomajiImageSize;

KanaRomajiTable loadFromResource() {
  return KanaRomajiTable::fromImage(kanaRomajiImage, kanaRomajiImageSize);
}

} // namespace mirabo
