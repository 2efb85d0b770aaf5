/*
 * Checks the two rules for names of files in Docs: documentFileNameFor turns typed text into a
 * file name, or into an empty text when it refuses, and isPlainFileName judges a name that already
 * has its extension. Both get plain strings, so no file is touched. The rows of the two tables run
 * under a trace of the typed text.
 */
#include "docs/document_name.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

std::string narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? char(c) : '?';
  return out;
}

TEST(DocumentName, TypedNamesThatStayInsideDocsAreAccepted) {
  struct Case {
    std::u16string_view typed;
    std::u16string_view fileName;
  };
  const Case cases[] = {
      {u"Doc1", u"Doc1.bin"},   {u"abc.bin", u"abc.bin.bin"}, {u"文書 #3", u"文書 #3.bin"},
      {u"a..b", u"a..b.bin"},   {u"abc.", u"abc..bin"},       {u"CONSOLE", u"CONSOLE.bin"},
      {u"COM10", u"COM10.bin"}, {u"LPT", u"LPT.bin"},         {u" lead", u" lead.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.typed));
    EXPECT_EQ(documentFileNameFor(c.typed), c.fileName);
  }
}

TEST(DocumentName, TypedNamesThatReachElsewhereAreRefused) {
  // Device names are refused in either case and with an extension or a space after them; the
  // superscript one counts as a digit, so COM¹ falls with COM1.
  const std::u16string_view refused[] = {
      u"..\\x",
      u"../x",
      u"sub\\doc",
      u"C:doc",
      u"C:\\Windows\\x",
      u"\\\\server\\share",
      u"..",
      u".",
      u"what?",
      u"a*b",
      u"a<b",
      u"a>b",
      u"a|b",
      u"a\"b",
      u"tab\there",
      u"CON",
      u"con",
      u"NUL",
      u"Nul.txt",
      u"PRN",
      u"AUX",
      u"COM1",
      u"com9",
      u"LPT1",
      u"lpt9.x",
      u"CON .x",
      u"COM\u00B9",
      u"CONIN$",
      u"doc:stream",
  };
  for (std::u16string_view typed : refused) {
    SCOPED_TRACE(narrow(typed));
    EXPECT_EQ(documentFileNameFor(typed), u"");
  }
}

TEST(DocumentName, ListedNamesAreCheckedBeforeTouchingAFile) {
  EXPECT_TRUE(isPlainFileName(u"Doc1.bin"));
  EXPECT_TRUE(isPlainFileName(u"...bin"));
  EXPECT_FALSE(isPlainFileName(u""));
  EXPECT_FALSE(isPlainFileName(u".."));
  EXPECT_FALSE(isPlainFileName(u"..\\Record.bin"));
  EXPECT_FALSE(isPlainFileName(u"nul.bin"));
  // Windows drops trailing dots and spaces, so the file touched would not be the one named.
  EXPECT_FALSE(isPlainFileName(u"doc.bin."));
  EXPECT_FALSE(isPlainFileName(u"doc.bin "));
  // The longest name accepted has 255 units.
  EXPECT_TRUE(isPlainFileName(std::u16string(255, u'a')));
  EXPECT_FALSE(isPlainFileName(std::u16string(256, u'a')));
}

} // namespace
} // namespace mirabo
