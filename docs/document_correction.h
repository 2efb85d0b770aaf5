#pragma once
// Corrected readings put into a saved document: the same file with some lines' readings
// replaced, its head (title, best three, line count) kept byte for byte.
#include <cstdint>
#include <string_view>
#include <vector>

namespace mirabo {

struct LineReadingChange {
  uint32_t line; // from 0, in the document's order
  std::u16string_view displayText;
  std::u16string_view reading;
};

// False, with image untouched, when image is no document or a line's display text differs from
// the change's (the file is no longer the one the run came from).
bool correctDocumentReadings(std::vector<unsigned char>& image,
                             const std::vector<LineReadingChange>& changes);

} // namespace mirabo
