#include <windows.h>

#include <gtest/gtest.h>

TEST(KanaRomajiResource, IsEmbeddedWithItsSize) {
  HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(201));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, info), 4832u);
}
