/*
 * Decodes the image into lines, swaps the new readings into that copy, recomposes the document and
 * restores the old head. The image is assigned last, so a refused change leaves it intact even
 * after earlier changes were applied.
 */
#include "docs/document_correction.h"

#include <cstring>
#include <string>

#include "docs/document.h"

namespace mirabo {

bool correctDocumentReadings(std::vector<unsigned char>& image,
                             const std::vector<LineReadingChange>& changes) {
  DocumentHeader header;
  if (!readDocumentHeader(image.data(), image.size(), header)) return false;
  const std::u16string body =
      documentBodyOf(image.data() + sizeof(DocumentHeader), image.size() - sizeof(DocumentHeader));
  std::vector<DocumentLine> lines = readDocumentLines(body, header.lineCount);
  for (const LineReadingChange& change : changes) {
    if (change.line >= lines.size() || lines[change.line].displayText != change.displayText)
      return false;
    lines[change.line].reading = change.reading;
  }
  // The empty title does not survive: the copy below overwrites the whole composed head.
  std::vector<unsigned char> corrected = composeDocument(u"", lines, nullptr);
  // The head is the file's own: a line count beyond the lines present stays as it was.
  std::memcpy(corrected.data(), image.data(), sizeof(DocumentHeader));
  image = std::move(corrected);
  return true;
}

} // namespace mirabo
