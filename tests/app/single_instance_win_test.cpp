#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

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

// A copy started while the last one is ending (its window gone, its lock still held until its
// process is) runs once that copy has ended, instead of ending without a window.
TEST(SingleInstance, ACopyStartedWhileTheLastOneEndsTakesTheLockOnceItHasEnded) {
  auto ending = std::make_unique<CInstanceLock>();
  ASSERT_TRUE(ending->first());
  CInstanceLock started;
  ASSERT_FALSE(started.first());
  std::thread endsSoon([&ending] {
    Sleep(300);
    ending.reset();
  });
  EXPECT_EQ(findRunningInstance(started), nullptr);
  endsSoon.join();
  EXPECT_TRUE(started.first());
  CInstanceLock third;
  EXPECT_FALSE(third.first()) << "the lock is the started copy's now";
}

// The running copy's main window is found by its mark, and only while it carries it.
TEST(SingleInstance, TheRunningWindowIsFoundByItsMark) {
  registerMainWindowClass(GetModuleHandleW(nullptr));
  HWND window = createMainWindow(GetModuleHandleW(nullptr));
  ASSERT_NE(window, nullptr);
  CInstanceLock first;
  CInstanceLock second;
  EXPECT_EQ(findRunningInstance(second), window);
  DestroyWindow(window);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) { // the quit message, among others
  }
  DeleteFileW(pathBesideExecutable(L"Record.bin").c_str());
  RemoveDirectoryW(pathBesideExecutable(L"Docs").c_str());
}

} // namespace
} // namespace mirabo
