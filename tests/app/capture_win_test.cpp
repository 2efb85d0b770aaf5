// The start key's capture in-process: a window on another thread stands for the program in front
// and answers Ctrl+C as a program does, late or never; the keys it receives are noted.
#include "app/capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/client_context.h"
#include "shell/take_keyboard.h"
#include "app/main_window.h"
#include "shell/paths.h"
#include "prep/any_reading.h"
#include "prep/fake_data_win.h"
#include "prep/reading_service_win.h"

namespace mirabo {
namespace {

struct KeySeen {
  WPARAM key;
  bool up;
  bool operator==(const KeySeen&) const = default;
};

// A top-level window on its own thread, in front, that copies its text delayMs after Ctrl+C
// (never when negative).
class CopierThread {
public:
  enum Menu { NoMenu, WithMenuBar };
  CopierThread(int delayMs, std::wstring text, Menu menu = NoMenu)
      : delayMs_(delayMs), text_(std::move(text)), menu_(menu) {
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this] { run(); });
    WaitForSingleObject(ready_, 5000);
  }
  ~CopierThread() {
    // A menu still tracked (when the capture failed to leave it) would hold the thread.
    PostMessageW(window_, WM_CANCELMODE, 0, 0);
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
    CloseHandle(ready_);
  }
  HWND window() const { return window_; }
  // The keys received, once count of them have arrived (or after two seconds).
  std::vector<KeySeen> keys(size_t count) const {
    for (int i = 0; i < 200 && keysSeen() < count; ++i) Sleep(10);
    std::lock_guard<std::mutex> lock(mutex_);
    return keys_;
  }
  int copies() const { return copies_; }

private:
  static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CopierThread*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && (message == WM_KEYDOWN || message == WM_KEYUP)) {
      self->note({wParam, message == WM_KEYUP});
      if (message == WM_KEYDOWN && wParam == 'C' && GetKeyState(VK_CONTROL) < 0 &&
          self->delayMs_ >= 0)
        SetTimer(window, 1, static_cast<UINT>(self->delayMs_), nullptr);
      return 0;
    }
    if (self && message == WM_TIMER) {
      KillTimer(window, 1);
      self->copy();
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  void note(KeySeen key) {
    std::lock_guard<std::mutex> lock(mutex_);
    keys_.push_back(key);
  }
  size_t keysSeen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keys_.size();
  }
  void copy() {
    if (!OpenClipboard(window_)) return;
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, blockOf(text_.c_str(), (text_.size() + 1) * sizeof(wchar_t)));
    CloseClipboard();
    ++copies_;
  }
  // A window manager hands the focus over a little later than Wine's own foreground changes:
  // the copier must have been in front for a moment, serving its messages meanwhile.
  void waitUntilSteadyInFront() {
    const DWORD start = GetTickCount();
    DWORD steadySince = start;
    while (GetTickCount() - start < 5000 && GetTickCount() - steadySince < 300) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      if (GetForegroundWindow() != window_) steadySince = GetTickCount();
      Sleep(10);
    }
  }
  void run() {
    threadId_ = GetCurrentThreadId();
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CaptureTestCopier";
    RegisterClassW(&wc);
    HMENU bar = nullptr;
    if (menu_ == WithMenuBar) {
      bar = CreateMenu();
      HMENU file = CreatePopupMenu();
      AppendMenuW(file, MF_STRING, 1, L"&Open");
      AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    }
    window_ = CreateWindowExW(0, wc.lpszClassName, L"copier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                              600, 200, 100, nullptr, bar, wc.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // As the program takes the keyboard after its preparation, so that under a window manager
    // the keys go to this window and not to whatever had the X focus.
    takeKeyboard(window_);
    waitUntilSteadyInFront();
    SetEvent(ready_);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    DestroyWindow(window_);
  }

  int delayMs_;
  std::wstring text_;
  Menu menu_;
  HANDLE ready_ = nullptr;
  std::thread thread_;
  DWORD threadId_ = 0;
  HWND window_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<KeySeen> keys_;
  std::atomic<int> copies_{0};
};

void setClipboardText(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, blockOf(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
  CloseClipboard();
}

const std::vector<KeySeen> CopyKeys = {
    {VK_CONTROL, false}, {'C', false}, {'C', true}, {VK_CONTROL, true}};

class CaptureTest : public testing::Test {
protected:
  static void SetUpTestSuite() { registerMainWindowClass(GetModuleHandleW(nullptr)); }
  void SetUp() override {
    routeReadingsTo(&readings);
    window = createMainWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(window, nullptr);
    // Out of sight, so that a window manager gives the keyboard to the copier alone.
    ShowWindow(window, SW_HIDE);
    context = contextOf(window);
    setClipboardText(L"古い文です。");
  }
  void TearDown() override {
    if (window) DestroyWindow(window);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    DeleteFileW(pathBesideExecutable(L"Record.bin").c_str());
    RemoveDirectoryW(pathBesideExecutable(L"Docs").c_str());
    clearRoutedReadings();
  }
  std::u16string firstLine() const {
    if (!context->run || context->run->lineCount() == 0) return u"(none)";
    return std::u16string(context->run->lineAt(0)->displayText());
  }

  AnyReading readings;
  HWND window = nullptr;
  ClientContext* context = nullptr;
};

TEST_F(CaptureTest, ALateCopyIsWaitedForAndPrepared) {
  CopierThread copier(300, L"新しい文です。");
  ASSERT_EQ(GetForegroundWindow(), copier.window());
  captureSelection(window);
  EXPECT_EQ(copier.copies(), 1);
  EXPECT_EQ(context->state, Ready);
  EXPECT_EQ(firstLine(), u"新しい文です。");
  EXPECT_EQ(copier.keys(CopyKeys.size()), CopyKeys) << "one batch: Ctrl, C, C up, Ctrl up";
}

TEST_F(CaptureTest, NoCopyPreparesNothing) {
  CopierThread copier(-1, L"");
  ASSERT_EQ(GetForegroundWindow(), copier.window());
  const DWORD start = GetTickCount();
  captureSelection(window);
  EXPECT_GE(GetTickCount() - start, 1000u) << "the copy is waited for up to a second";
  EXPECT_EQ(context->state, Title);
  EXPECT_EQ(context->run, nullptr) << "the old clipboard text is not the selection";
  EXPECT_EQ(copier.keys(CopyKeys.size()), CopyKeys) << "one batch: Ctrl, C, C up, Ctrl up";
}

bool inMenuMode(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
         (info.flags & GUI_INMENUMODE);
}

void tapAlt() {
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_MENU;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

// A start key with Alt let go before this program saw it: the other program's menu bar is in
// menu mode. The capture leaves it, so that the copy reaches the program.
TEST_F(CaptureTest, AMenuBarLeftInMenuModeByAltIsLeft) {
  context->records.startKeyModifiers = MOD_ALT;
  CopierThread copier(0, L"選んだ文です。", CopierThread::WithMenuBar);
  ASSERT_EQ(GetForegroundWindow(), copier.window());
  tapAlt();
  for (int i = 0; i < 100 && !inMenuMode(copier.window()); ++i) Sleep(10);
  ASSERT_TRUE(inMenuMode(copier.window())) << "Alt alone opens the menu bar";
  captureSelection(window);
  EXPECT_FALSE(inMenuMode(copier.window()));
  EXPECT_EQ(copier.copies(), 1);
  EXPECT_EQ(firstLine(), u"選んだ文です。");
}

// Modifiers held by the user are tested end to end: under Wine a modifier pressed with SendInput
// is let go again at once when the X keyboard state is synchronized.

} // namespace
} // namespace mirabo
