#pragma once
// Document files: a 360-byte head (magic "MRBO", title, the three best results, line count)
// followed by the body, each line's display text and reading as NUL-terminated UTF-16 strings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "records/record_store.h"
#include "engine/run_totals.h"

namespace mirabo {

inline constexpr int DocumentBestSlots = 3;
inline constexpr size_t DocumentTitleUnits = 100; // 99 characters and a terminator
inline constexpr char16_t DocumentMagic[4] = {u'M', u'R', u'B', u'O'};

// A document's best result has the layout of a history entry, 48 bytes; wYear 0 marks an
// empty entry.
using DocumentBest = TypingRecord;

struct DocumentHeader {
  char16_t magic[4];
  char16_t title[DocumentTitleUnits];
  DocumentBest best[DocumentBestSlots]; // filled entries first, fastest first
  uint32_t lineCount;
  uint32_t reserved;
};
static_assert(sizeof(DocumentHeader) == 360);
static_assert(offsetof(DocumentHeader, title) == 8);
static_assert(offsetof(DocumentHeader, best) == 208);
static_assert(offsetof(DocumentHeader, lineCount) == 352);
static_assert(offsetof(DocumentHeader, reserved) == 356);

// One line of a document, viewing text owned elsewhere.
struct DocumentLine {
  std::u16string_view displayText;
  std::u16string_view reading;
};

// A zeroed head with the magic, the title cut to 99 units (never between the two halves of a
// surrogate pair) and lineCount.
DocumentHeader makeDocumentHeader(std::u16string_view title, uint32_t lineCount);
DocumentBest documentBestOf(const RunTotals& totals, const SystemTime& now);

// The whole file: head, then per line its display text, a 0 unit, its reading, a 0 unit.
// best0, when given, becomes the first of the best three (a document saved with its result).
std::vector<unsigned char> composeDocument(std::u16string_view title,
                                           const std::vector<DocumentLine>& lines,
                                           const DocumentBest* best0);

// Fills header from the first bytes of a file; false (header zeroed) when fewer than 360
// bytes are given or the magic is missing.
bool readDocumentHeader(const void* bytes, size_t size, DocumentHeader& header);

// Enters a result into the best three: before the first entry that is strictly slower, moving
// the rest down and dropping the third. Equal speeds stay ahead, so a speed of 0 never enters.
// False when the result is not fast enough (the head is unchanged).
bool insertDocumentBest(DocumentHeader& header, const DocumentBest& entry);

// The body's UTF-16 units from the bytes after the head (an odd last byte is dropped).
std::u16string documentBodyOf(const void* bytes, size_t size);

// Walks a body the way a document is loaded: display text, reading, display text, reading, each
// ended by a 0 unit; a string that reaches the end of the body without one ends there. A line is
// produced at the 0 that ends its display text, with the reading that follows; the walk stops
// once lineCount readings are complete, or at a 0 that is the body's last unit. It can be driven
// in slices (a budget of units per call) so that a caller may keep its window responsive.
class DocumentBodyReader {
public:
  // body must outlive the reader; the lines produced view into it.
  DocumentBodyReader(std::u16string_view body, uint32_t lineCount);

  // Examines up to maxUnits units; true with line filled when a line is ready. False when the
  // budget is used up (call again) or the walk is over (finished()).
  bool next(DocumentLine& line, size_t maxUnits = SIZE_MAX);
  bool finished() const { return finished_; }
  // Lines whose reading has been completed: the progress a loader shows.
  uint32_t linesDone() const { return done_; }
  size_t position() const { return position_; }
  size_t size() const { return body_.size(); }

private:
  size_t skipText(size_t budget);
  bool examineUnit(DocumentLine& line);
  size_t stringEnd(size_t begin) const;

  std::u16string_view body_;
  uint32_t lineCount_;
  size_t position_ = 0;
  size_t stringStart_ = 0;
  bool inDisplayText_ = true;
  bool finished_ = false;
  uint32_t done_ = 0;
};

// All lines of a body at once.
std::vector<DocumentLine> readDocumentLines(std::u16string_view body, uint32_t lineCount);

} // namespace mirabo
