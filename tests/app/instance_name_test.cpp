#include "app/instance_name.h"

#include <gtest/gtest.h>

#include <string>

namespace mirabo {
namespace {

std::string narrow(const std::u16string& text) {
  return std::string(text.begin(), text.end());
}

TEST(InstanceName, OneFolderOneName) {
  struct Case {
    std::u16string_view a, b;
    bool same;
  };
  const Case cases[] = {
      {u"C:\\Typing\\", u"C:\\Typing\\", true},
      {u"C:\\Typing\\", u"c:\\TYPING\\", true}, // Windows paths ignore case
      {u"C:\\Typing\\", u"C:\\Typing2\\", false},
      {u"C:\\Typing\\", u"D:\\Typing\\", false},
      {u"Z:\\tmp\\練習\\", u"Z:\\tmp\\練習\\", true},
      {u"Z:\\tmp\\練習\\", u"Z:\\tmp\\演習\\", false},
      {u"C:\\ab\\", u"C:\\ba\\", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(std::u16string(c.a)) + " / " + narrow(std::u16string(c.b)));
    EXPECT_EQ(instanceName(c.a) == instanceName(c.b), c.same);
  }
}

// One folder reached through any path has one identity; its name is that identity's.
TEST(InstanceName, OneFolderIdentityOneName) {
  struct Case {
    uint32_t serialA;
    uint64_t indexA;
    uint32_t serialB;
    uint64_t indexB;
    bool same;
  };
  const Case cases[] = {
      {0x1234ABCD, 0x0001000000004321ull, 0x1234ABCD, 0x0001000000004321ull, true},
      {0x1234ABCD, 0x0001000000004321ull, 0x1234ABCD, 0x0001000000004322ull, false},
      {0x1234ABCD, 0x0001000000004321ull, 0x1234ABCE, 0x0001000000004321ull, false},
      {0, 0x4321, 0, 0x0000432100000000ull, false}, // the two halves of the index
      {0, 7, 7, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.serialA) + ":" + std::to_string(c.indexA) + " / " +
                 std::to_string(c.serialB) + ":" + std::to_string(c.indexB));
    EXPECT_EQ(instanceName(folderIdentityHash(c.serialA, c.indexA)) ==
                  instanceName(folderIdentityHash(c.serialB, c.indexB)),
              c.same);
  }
}

// Object names may not hold a backslash (it names a namespace) and are limited in length; the
// name is a fixed prefix and sixteen hexadecimal digits whatever the path holds.
TEST(InstanceName, SafeWhateverThePathHolds) {
  const std::u16string_view folders[] = {u"",
                                         u"C:\\",
                                         u"\\\\server\\share\\dir\\",
                                         u"Z:\\tmp\\a b\\c;d\\e:f\\*?\"<>|\\",
                                         u"Z:\\tmp\\日本語のフォルダー\\",
                                         std::u16string_view(u"\0\x1F\xFFFF", 3)};
  for (std::u16string_view folder : folders) {
    const std::u16string name = instanceName(folder);
    SCOPED_TRACE(narrow(name));
    ASSERT_EQ(name.size(), 13u + 16u);
    EXPECT_EQ(name.substr(0, 13), u"MiraboClient-");
    for (char16_t unit : name.substr(13))
      EXPECT_TRUE((unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F'));
  }
}

} // namespace
} // namespace mirabo
