#pragma once
// What the document selection list shows of one file: its title and the start of its first
// sentence, read from the head and the next 100 bytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace mirabo {

inline constexpr size_t ListingHeadBytes = 360;
inline constexpr size_t ListingBodyBytes = 100;
inline constexpr size_t ListingReadBytes = ListingHeadBytes + ListingBodyBytes;

struct DocumentListing {
  std::u16string title;
  std::u16string firstSentence;
};

// bytes: what could be read from the start of the file, at most ListingReadBytes are looked at.
// The magic is not checked, so any file shows what its head holds. A file too short for a whole
// head shows nothing; a short body shows what it has, since a document of one short sentence is
// smaller than the bytes read.
DocumentListing describeDocument(const uint8_t* bytes, size_t size);

} // namespace mirabo
