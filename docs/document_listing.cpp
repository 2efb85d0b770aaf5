#include "docs/document_listing.h"

namespace mirabo {
namespace {

constexpr size_t TitleOffset = 8;
constexpr size_t TitleUnits = 100;

// UTF-16LE text from bytes up to its first 0 unit, at most maxUnits, whole units only.
std::u16string textAt(const uint8_t* bytes, size_t size, size_t maxUnits) {
  std::u16string text;
  for (size_t i = 0; i < maxUnits && 2 * i + 1 < size; ++i) {
    char16_t unit = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

} // namespace

DocumentListing describeDocument(const uint8_t* bytes, size_t size) {
  DocumentListing listing;
  if (bytes == nullptr || size < ListingHeadBytes) return listing;
  if (size > ListingReadBytes) size = ListingReadBytes;
  listing.title = textAt(bytes + TitleOffset, TitleUnits * 2, TitleUnits);
  listing.firstSentence =
      textAt(bytes + ListingHeadBytes, size - ListingHeadBytes, ListingBodyBytes / 2);
  return listing;
}

} // namespace mirabo
