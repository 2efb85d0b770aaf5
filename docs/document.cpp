/*
 * Converts documents between their parts and their byte image in memory, and keeps the best
 * results in the head in order. Composing writes a zero-filled head and then appends each line's
 * two strings. Loading goes the other way: the head is checked, the bytes after it become UTF-16
 * units, and the body reader walks those, alternating between display text and reading. The reader
 * keeps its place between calls, and its lines are views, so the body has to stay alive and
 * unchanged while they are used.
 */
#include "docs/document.h"

#include "engine/utf.h"
#include "records/record_store.h"

#include <cstring>

namespace mirabo {

namespace {

// Writes the low byte first, and the zero fill of resize supplies the terminator: "ab" adds the
// six bytes 61 00 62 00 00 00. A 0 unit inside text would be read back as its end.
void appendUnits(std::vector<unsigned char>& bytes, std::u16string_view text) {
  size_t at = bytes.size();
  bytes.resize(at + 2 * (text.size() + 1), 0);
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[at + 2 * i] = static_cast<unsigned char>(text[i] & 0xFF);
    bytes[at + 2 * i + 1] = static_cast<unsigned char>(text[i] >> 8);
  }
}

} // namespace

DocumentHeader makeDocumentHeader(std::u16string_view title, uint32_t lineCount) {
  DocumentHeader header;
  // Clearing everything first provides the title's terminator and marks the three best entries as
  // empty.
  std::memset(&header, 0, sizeof(header));
  std::memcpy(header.magic, DocumentMagic, sizeof(header.magic));
  size_t units = title.size() < DocumentTitleUnits - 1 ? title.size() : DocumentTitleUnits - 1;
  // Cutting a 120-character title after 99 units must not leave half of a surrogate pair.
  if (units < title.size() && units > 0 && isHighSurrogate(title[units - 1])) {
    // With a high surrogate at index 98 of a 120-unit title, 98 units are kept and the field's
    // last two stay 0.
    --units;
  }
  std::memcpy(header.title, title.data(), units * sizeof(char16_t));
  header.lineCount = lineCount;
  return header;
}

DocumentBest documentBestOf(const RunTotals& totals, const SystemTime& now) {
  DocumentBest best{};
  storeResult(best, totals, now);
  return best;
}

std::vector<unsigned char> composeDocument(std::u16string_view title,
                                           const std::vector<DocumentLine>& lines,
                                           const DocumentBest* best0) {
  DocumentHeader header = makeDocumentHeader(title, static_cast<uint32_t>(lines.size()));
  // Without best0 the entries keep wYear 0, the mark of an empty one.
  if (best0 != nullptr) {
    header.best[0] = *best0;
  }
  std::vector<unsigned char> bytes(sizeof(header));
  std::memcpy(bytes.data(), &header, sizeof(header));
  for (const DocumentLine& line : lines) {
    appendUnits(bytes, line.displayText);
    appendUnits(bytes, line.reading);
  }
  return bytes;
}

bool readDocumentHeader(const void* bytes, size_t size, DocumentHeader& header) {
  std::memset(&header, 0, sizeof(header));
  if (bytes == nullptr || size < sizeof(header)) {
    return false;
  }
  // Read into a local copy, so that header is still zeroed when the magic does not match. memcpy
  // also spares the caller any alignment of bytes.
  DocumentHeader read;
  std::memcpy(&read, bytes, sizeof(read));
  if (std::memcmp(read.magic, DocumentMagic, sizeof(read.magic)) != 0) {
    return false;
  }
  header = read;
  return true;
}

bool insertDocumentBest(DocumentHeader& header, const DocumentBest& entry) {
  for (int i = 0; i < DocumentBestSlots; ++i) {
    // A foreign infinite or NaN speed counts as 0 here, as it does wherever it is shown.
    if (finiteOrZero(header.best[i].speed) < finiteOrZero(entry.speed)) {
      // Moves from the bottom up, so each entry is copied before it is overwritten. With speeds
      // 300, 250 and 0, a new 280 stops at index 1 and leaves 300, 280, 250.
      for (int j = DocumentBestSlots - 1; j > i; --j) {
        header.best[j] = header.best[j - 1];
      }
      header.best[i] = entry;
      return true;
    }
  }
  return false;
}

std::u16string documentBodyOf(const void* bytes, size_t size) {
  // Seven bytes give three units; a null pointer gives an empty body.
  std::u16string body(bytes == nullptr ? 0 : size / 2, u'\0');
  if (!body.empty()) {
    std::memcpy(body.data(), bytes, body.size() * sizeof(char16_t));
  }
  return body;
}

// An empty body is finished from the start, as there is no unit to examine.
DocumentBodyReader::DocumentBodyReader(std::u16string_view body, uint32_t lineCount)
    : body_(body), lineCount_(lineCount), finished_(body.empty()) {}

bool DocumentBodyReader::next(DocumentLine& line, size_t maxUnits) {
  while (maxUnits > 0 && !finished_) {
    // The units passed over are never more than the budget, so the subtraction cannot wrap. If
    // they use it up just before a 0, the next call passes over nothing and examines that 0.
    maxUnits -= skipText(maxUnits);
    if (finished_ || maxUnits == 0) {
      return false;
    }
    --maxUnits;
    if (examineUnit(line)) {
      return true;
    }
  }
  return false;
}

// Units other than 0 only move the walk on, so they are passed over in one search instead of
// one by one: a 10 MB body is then walked a string at a time. Answers the units passed over.
size_t DocumentBodyReader::skipText(size_t budget) {
  const std::u16string_view ahead = body_.substr(position_, budget);
  const size_t zero = ahead.find(u'\0');
  const size_t skipped = zero == std::u16string_view::npos ? ahead.size() : zero;
  position_ += skipped;
  // A string that runs to the end of the body without a 0 ends the walk there.
  if (position_ == body_.size()) {
    // For a display text this means no line; for a reading, the line was already produced, but
    // linesDone() does not count it.
    finished_ = true;
  }
  return skipped;
}

bool DocumentBodyReader::examineUnit(DocumentLine& line) {
  const size_t at = position_++;
  const bool last = position_ == body_.size();
  if (body_[at] != u'\0') {
    finished_ = last;
    return false;
  }
  bool produced = false;
  if (inDisplayText_) {
    // A display text ended by the body's last unit has no reading after it and gives no line. The
    // count test matters here for a lineCount of 0.
    if (last || done_ >= lineCount_) {
      finished_ = true;
      return false;
    }
    line.displayText = body_.substr(stringStart_, at - stringStart_);
    // Looks ahead for the reading without moving position_; the walk still passes over it later
    // and counts the line at its 0. In "A", 0, "b", 0 the line A/b comes out at index 1, and done_
    // becomes 1 at index 3.
    line.reading = body_.substr(position_, stringEnd(position_) - position_);
    produced = true;
  } else {
    ++done_;
    if (last || done_ >= lineCount_) {
      finished_ = true;
      return false;
    }
  }
  // The string after this 0 is of the other kind and starts at the next unit.
  inDisplayText_ = !inDisplayText_;
  stringStart_ = position_;
  return produced;
}

size_t DocumentBodyReader::stringEnd(size_t begin) const {
  size_t end = body_.find(u'\0', begin);
  return end == std::u16string_view::npos ? body_.size() : end;
}

std::vector<DocumentLine> readDocumentLines(std::u16string_view body, uint32_t lineCount) {
  std::vector<DocumentLine> lines;
  DocumentBodyReader reader(body, lineCount);
  DocumentLine line;
  // With the default budget of SIZE_MAX, false can only mean that the walk is over.
  while (reader.next(line)) {
    lines.push_back(line);
  }
  return lines;
}

} // namespace mirabo
