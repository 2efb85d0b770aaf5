/*
 * Checks on in-memory images that a correction replaces just the readings asked for, and that a
 * refused one leaves the bytes as they were. A newly composed document is edited in place, then
 * parsed back into lines or compared with an identical new one.
 */
#include "docs/document_correction.h"

#include "docs/document.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mirabo {
namespace {

std::vector<unsigned char> documentWithBest() {
  const std::vector<DocumentLine> lines = {{u"あの方が来た。", u"あのほうがきた。"},
                                           {u"方々へ。", u"ほうぼうへ。"},
                                           {u"終わり", u"おわり"}};
  DocumentBest best{};
  best.timestamp.wYear = 2026;
  best.speed = 321.5;
  return composeDocument(u"題名", lines, &best);
}

std::vector<DocumentLine> linesOf(const std::vector<unsigned char>& image) {
  DocumentHeader header;
  EXPECT_TRUE(readDocumentHeader(image.data(), image.size(), header));
  // Stays alive after the return, so lines that refer to its text would hold until the next call
  // overwrites it.
  static std::u16string body;
  body =
      documentBodyOf(image.data() + sizeof(DocumentHeader), image.size() - sizeof(DocumentHeader));
  return readDocumentLines(body, header.lineCount);
}

TEST(CorrectDocumentReadings, ReplacesTheLinesReadingsAndKeepsTheHeadByteForByte) {
  const std::vector<unsigned char> before = documentWithBest();
  std::vector<unsigned char> image = before;
  ASSERT_TRUE(correctDocumentReadings(
      image, {{0, u"あの方が来た。", u"あのかたがきた。"}, {2, u"終わり", u"おしまい"}}));
  EXPECT_EQ(0, std::memcmp(image.data(), before.data(), sizeof(DocumentHeader)));
  const std::vector<DocumentLine> lines = linesOf(image);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].reading, u"あのかたがきた。");
  EXPECT_EQ(lines[1].reading, u"ほうぼうへ。");
  EXPECT_EQ(lines[2].reading, u"おしまい");
  EXPECT_EQ(lines[2].displayText, u"終わり");
  // The first line's new reading has 8 units like the old one, so only おわり (3) to おしまい (4) adds a
  // unit, 2 bytes.
  EXPECT_EQ(image.size(), before.size() + 2 * (4 - 3)); // おしまい is one unit longer
}

struct RefusalCase {
  const char* what;
  std::vector<LineReadingChange> changes;
};

TEST(CorrectDocumentReadings, LeavesAFileThatIsNotTheRunsAlone) {
  // In the last case the first change alone would fit; the unchanged image shows that changes are
  // applied together or not at all.
  const RefusalCase cases[] = {
      {"another display text", {{0, u"あの方が来る。", u"あのかたがくる。"}}},
      {"a line beyond the document", {{3, u"終わり", u"おわり"}}},
      {"one good change and one bad", {{0, u"あの方が来た。", u"x"}, {1, u"違う", u"y"}}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> image = documentWithBest();
    EXPECT_FALSE(correctDocumentReadings(image, c.changes));
    EXPECT_EQ(image, documentWithBest());
  }
  // Longer than the 360-byte head, so shortness is not what gets it refused.
  std::vector<unsigned char> notADocument(400, 'x');
  EXPECT_FALSE(correctDocumentReadings(notADocument, {{0, u"x", u"y"}}));
  EXPECT_EQ(notADocument, std::vector<unsigned char>(400, 'x'));
}

} // namespace
} // namespace mirabo
