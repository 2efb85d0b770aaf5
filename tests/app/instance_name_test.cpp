#include "app/instance_name.h"

#include <gtest/gtest.h>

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
