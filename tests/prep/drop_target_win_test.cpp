// The drop target called in-process the way OLE's drag loop calls it, with hand-made data
// objects; and the bounded copy that clipboard and dropped text go through.
#include <windows.h>

#include <ole2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/capture.h"
#include "app/drop_target.h"
#include "prep/fake_data_win.h"
#include "shell/messages.h"

namespace mirabo {
namespace {

// Counts WM_APP_TEXTDROPPED and notes the dropped text as the window saw it.
int notifications = 0;
std::wstring textSeen;
// A window procedure is a free function and cannot reach the fixture, so the target travels
// through this global, which SetUp points at the current test's target.
CDropTarget* seenTarget = nullptr;

LRESULT CALLBACK countingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The text is read while the message is being handled, so textSeen proves it was already stored
  // when the window was told. No test pumps messages, so the count rises only if the message
  // reaches this procedure before Drop returns.
  if (message == WM_APP_TEXTDROPPED) {
    ++notifications;
    textSeen = droppedText(seenTarget);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class DropTargetTest : public ::testing::Test {
protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = countingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DropTargetTestWindow";
    // The class is never unregistered. When several tests share a process, later registrations
    // fail and CreateWindowW uses the class from the first.
    RegisterClassW(&wc);
    window = CreateWindowW(wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           wc.hInstance, nullptr);
    target = createDropTarget(window);
    seenTarget = target;
    // These globals outlive a test, so each one has to start from zero.
    notifications = 0;
    textSeen.clear();
  }
  void TearDown() override {
    releaseDropTarget(target);
    DestroyWindow(window);
  }

  HRESULT drop(FakeData& data, DWORD& effect) {
    // Drop is called without a DragEnter before it, so its result rests on the data object passed
    // here.
    return asDropTarget(target)->Drop(&data, 0, POINTL{}, &effect);
  }

  HWND window = nullptr;
  CDropTarget* target = nullptr;
};

TEST_F(DropTargetTest, AnswersOnlyForItsOwnInterfaces) {
  IDropTarget* unknown = asDropTarget(target);
  // A non-null start value that is no real object shows up a QueryInterface that succeeds without
  // writing the pointer.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(unknown->QueryInterface(IID_IUnknown, &out), S_OK);
  EXPECT_EQ(out, unknown);
  EXPECT_EQ(unknown->QueryInterface(IID_IDropTarget, &out), S_OK);
  EXPECT_EQ(out, unknown);
  // The pointer still holds the target from the call before, so the null expected next must be
  // written by the refusal itself.
  EXPECT_EQ(unknown->QueryInterface(IID_IDataObject, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // Two references were added: the count goes 3, 2, 1 back down to the window's own.
  EXPECT_EQ(unknown->Release(), 2u);
  EXPECT_EQ(unknown->AddRef(), 3u);
  EXPECT_EQ(unknown->Release(), 2u);
  EXPECT_EQ(unknown->Release(), 1u);
}

TEST_F(DropTargetTest, OffersCopyOnlyForUnicodeText) {
  FakeData text(L"あ", true), image(L"", false);
  IDropTarget* drop = asDropTarget(target);
  struct Case {
    FakeData* data;
    DWORD expected;
  } cases[] = {{&text, DROPEFFECT_COPY}, {&image, DROPEFFECT_NONE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // MOVE is neither expected answer, so a call that leaves the effect untouched fails the check;
    // it is set again before each DragOver for the same reason.
    DWORD effect = DROPEFFECT_MOVE;
    EXPECT_EQ(drop->DragEnter(c.data, 0, POINTL{}, &effect), S_OK);
    EXPECT_EQ(effect, c.expected);
    effect = DROPEFFECT_MOVE;
    EXPECT_EQ(drop->DragOver(0, POINTL{}, &effect), S_OK);
    EXPECT_EQ(effect, c.expected);
    EXPECT_EQ(drop->DragLeave(), S_OK);
    effect = DROPEFFECT_MOVE;
    drop->DragOver(0, POINTL{}, &effect);
    EXPECT_EQ(effect, c.expected) << "DragLeave keeps the answer until the next DragEnter";
  }
}

TEST_F(DropTargetTest, DropKeepsTheTextUpToItsFirstNulAndNotifiesTheWindow) {
  // The explicit length of 6 keeps the inner NUL and what follows; built from the pointer alone,
  // the string would end after two characters.
  FakeData first(std::wstring(L"あい\0うえ\0", 6), true), second(L"次", true);
  DWORD effect = 0;
  EXPECT_EQ(drop(first, effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(textSeen, L"あい");

  EXPECT_EQ(drop(second, effect), S_OK);
  EXPECT_EQ(notifications, 2);
  EXPECT_STREQ(droppedText(target), L"次");
}

TEST_F(DropTargetTest, UnterminatedDataIsReadOnlyToTheEndOfItsBlock) {
  FakeData unterminated(L"かきくけこ", true);
  // The fake's block holds the five units without their terminator.
  DWORD effect = 0;
  EXPECT_EQ(drop(unterminated, effect), S_OK);
  EXPECT_STREQ(droppedText(target), L"かきくけこ");
}

TEST_F(DropTargetTest, FailedTransferKeepsThePreviousTextAndTellsNoOne) {
  FakeData text(L"前", true), image(L"", false);
  DWORD effect = 0;
  // This drop leaves one notification and a stored text, and the failed one must change neither:
  // the count stays 1.
  drop(text, effect);
  EXPECT_EQ(drop(image, effect), E_FAIL);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(notifications, 1);
  EXPECT_STREQ(droppedText(target), L"前");
}

TEST(CopyTextBlock, EndsAtTheFirstNulOrTheEndOfTheBlockAndIsAlwaysTerminated) {
  struct Case {
    const char* name;
    std::string bytes;
    std::wstring expected;
  };
  // Lengths are given in bytes, two per UTF-16 unit, low byte first. Three bytes make one whole
  // unit and a spare byte, hence "a"; a single byte makes none, hence the empty text.
  const Case cases[] = {
      {"terminated", std::string("a\0b\0\0\0", 6), L"ab"},
      {"unterminated", std::string("a\0b\0", 4), L"ab"},
      {"inner NUL", std::string("a\0\0\0b\0\0\0", 8), L"a"},
      {"odd byte left over", std::string("a\0b", 3), L"a"},
      {"one byte", std::string("a", 1), L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HGLOBAL source = blockOf(c.bytes.data(), c.bytes.size());
    HGLOBAL copy = copyTextBlock(source);
    ASSERT_NE(copy, nullptr);
    // Using the handle as a pointer without GlobalLock works only because the copy is expected to
    // be a fixed memory block.
    const auto* text = static_cast<const wchar_t*>(static_cast<void*>(copy));
    EXPECT_EQ(std::wstring(text), c.expected);
    // GlobalSize may report more than was requested, so this is a lower bound: "ab" needs (2 + 1)
    // * 2 = 6 bytes, even from the 4-byte unterminated source.
    EXPECT_GE(GlobalSize(copy), (c.expected.size() + 1) * sizeof(wchar_t));
    GlobalFree(copy);
    GlobalFree(source);
  }
}

} // namespace
} // namespace mirabo
