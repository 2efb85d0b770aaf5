// The selection list's view of any file (its first 460 bytes or fewer), and the file names made
// from any typed document name.
#include <cstring>

#include "docs/document_listing.h"
#include "docs/document_name.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

void checkListing(const uint8_t* data, size_t size) {
  const DocumentListing listing = describeDocument(data, size);
  if (size < ListingHeadBytes) {
    FUZZ_CHECK(listing.title.empty() && listing.firstSentence.empty());
    return;
  }
  FUZZ_CHECK(listing.title.size() <= 100);
  FUZZ_CHECK(listing.firstSentence.size() <= ListingBodyBytes / 2);
  FUZZ_CHECK(listing.title.find(u'\0') == std::u16string::npos);
  FUZZ_CHECK(listing.firstSentence.find(u'\0') == std::u16string::npos);
  // The title is the head's, unit for unit.
  for (size_t i = 0; i < listing.title.size(); ++i)
    FUZZ_CHECK(listing.title[i] == char16_t(data[8 + 2 * i] | data[9 + 2 * i] << 8));
}

void checkName(std::u16string_view typed) {
  const std::u16string fileName = documentFileNameFor(typed);
  if (fileName.empty()) return;
  FUZZ_CHECK(fileName.size() == typed.size() + DocumentExtension.size());
  FUZZ_CHECK(fileName.compare(0, typed.size(), typed) == 0);
  FUZZ_CHECK(isPlainFileName(fileName));
  for (char16_t unit : fileName) {
    FUZZ_CHECK(unit >= 0x20);
    FUZZ_CHECK(std::u16string_view(u"\\/:*?\"<>|").find(unit) == std::u16string_view::npos);
  }
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  checkListing(data, size);
  FuzzedDataProvider input(data, size);
  checkName(fuzz::remainingUnits(input));
  return 0;
}
