#include "app/single_instance.h"

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

TEST(SingleInstance, TheSecondLockOfAFolderIsNotTheFirst) {
  CInstanceLock first;
  EXPECT_TRUE(first.first());
  {
    CInstanceLock second;
    EXPECT_FALSE(second.first());
  }
  // Still held by the first.
  CInstanceLock third;
  EXPECT_FALSE(third.first());
}

TEST(SingleInstance, TheLockIsFreeAgainOnceReleased) {
  { CInstanceLock first; }
  CInstanceLock again;
  EXPECT_TRUE(again.first());
}

// The running copy's main window is found by its mark, and only while it carries it.
TEST(SingleInstance, TheRunningWindowIsFoundByItsMark) {
  registerMainWindowClass(GetModuleHandleW(nullptr));
  HWND window = createMainWindow(GetModuleHandleW(nullptr));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(findRunningInstance(), window);
  DestroyWindow(window);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) { // the quit message, among others
  }
  DeleteFileW(pathBesideExecutable(L"Record.bin").c_str());
  RemoveDirectoryW(pathBesideExecutable(L"Docs").c_str());
}

} // namespace
} // namespace mirabo
