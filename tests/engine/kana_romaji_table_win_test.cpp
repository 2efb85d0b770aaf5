/*
 * Checks the kana table as a Windows resource of the running program: it must be found with its
 * exact size, and loading it must give the same bytes as the image linked into the test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "engine/kana_romaji_table.h"

namespace mirabo {
extern const uint8_t kanaRomajiImage[];
extern const size_t kanaRomajiImageSize;
} // namespace mirabo

TEST(KanaRomajiResource, IsEmbeddedWithItsSize) {
  // A null module means the running executable; 201 is the resource type and 1 its name.
  HRSRC info = FindResourceExW(nullptr, MAKEINTRESOURCEW(201), MAKEINTRESOURCEW(1),
                               MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, info), 4864u);
}

TEST(KanaRomajiResource, LoadsTheGeneratedImage) {
  const mirabo::KanaRomajiTable table = mirabo::loadFromResource();
  ASSERT_EQ(table.entryCount(), 304);
  ASSERT_EQ(mirabo::kanaRomajiImageSize, 4864u);
  EXPECT_EQ(std::memcmp(table.entries().data(), mirabo::kanaRomajiImage, 4864), 0);
  char16_t out[5];
  ASSERT_TRUE(table.matchPrefix(u"し", u"sh", out));
  EXPECT_EQ(std::u16string(out), u"shi");
}
