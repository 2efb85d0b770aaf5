#include "docs/document_listing.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirabo {
namespace {

void putText(std::vector<uint8_t>& bytes, size_t offset, std::u16string_view text) {
  if (bytes.size() < offset + 2 * text.size()) bytes.resize(offset + 2 * text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[offset + 2 * i] = uint8_t(text[i] & 0xFF);
    bytes[offset + 2 * i + 1] = uint8_t(text[i] >> 8);
  }
}

// A document image: head with the magic and title, then display text/reading pairs.
std::vector<uint8_t> document(std::u16string_view title, std::u16string_view first) {
  std::vector<uint8_t> bytes(360, 0);
  putText(bytes, 0, u"MRBO");
  putText(bytes, 8, title);
  std::u16string body(first);
  body += u'\0';
  body += u"よみ";
  body += u'\0';
  putText(bytes, 360, body);
  return bytes;
}

TEST(DocumentListing, ShowsTitleAndStartOfFirstSentence) {
  std::u16string longLine(80, u'あ');
  std::u16string fullTitle(99, u'題');
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::u16string_view title;
    std::u16string_view first;
  };
  const Case cases[] = {
      {"short sentence", document(u"文書 #1", u"今日は晴れ。"), u"文書 #1", u"今日は晴れ。"},
      {"long sentence cut to 50 units", document(u"t", longLine), u"t",
       std::u16string_view(longLine).substr(0, 50)},
      {"99-character title", document(fullTitle, u"x"), fullTitle, u"x"},
      {"empty first line", document(u"t", u""), u"t", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentListing listing = describeDocument(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(listing.title, c.title);
    EXPECT_EQ(listing.firstSentence, c.first);
  }
}

TEST(DocumentListing, ShowsOnlyWhatTheFileHolds) {
  // No magic: the head is shown for what it holds.
  std::vector<uint8_t> foreign = document(u"ほか", u"本文");
  putText(foreign, 0, u"XXXX");
  EXPECT_EQ(describeDocument(foreign.data(), foreign.size()).title, u"ほか");

  // A title without terminator stops at its 100 units, not in the body.
  std::vector<uint8_t> unterminated = document(std::u16string(100, u'T'), u"B");
  DocumentListing listing = describeDocument(unterminated.data(), unterminated.size());
  EXPECT_EQ(listing.title, std::u16string(100, u'T'));
  EXPECT_EQ(listing.firstSentence, u"B");

  // A body that ends without its 0 unit, even in the middle of a unit.
  std::vector<uint8_t> cut(360, 0);
  putText(cut, 8, u"t");
  putText(cut, 360, u"ab");
  cut.push_back(0x41);
  listing = describeDocument(cut.data(), cut.size());
  EXPECT_EQ(listing.firstSentence, u"ab");

  // Too short for a whole head, or unreadable: nothing.
  listing = describeDocument(cut.data(), 359);
  EXPECT_EQ(listing.title, u"");
  EXPECT_EQ(listing.firstSentence, u"");
  listing = describeDocument(nullptr, 0);
  EXPECT_EQ(listing.title, u"");
}

} // namespace
} // namespace mirabo
