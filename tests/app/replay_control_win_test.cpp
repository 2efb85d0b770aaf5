// The main window's replays and ghost, driven in the test's own process as the window's messages
// arrive: a stored run leaves its log in Runs, R plays it back with the menu as while typing and
// Esc returns; the history dialog's request plays a stored result from the title screen and asks
// for the dialog again; the ghost's menu item follows Settings.txt; a document's best run with a
// log becomes the ghost of its next run.
#include "app/replay_control.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "docs/document.h"
#include "replay/run_log_store_win.h"
#include "resource.h"
#include "shell/client_context.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "shell/screen_state.h"

namespace mirabo {
namespace {

std::wstring wide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

std::vector<std::wstring> filesIn(const wchar_t* folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search =
      FindFirstFileW(pathBesideExecutable((std::wstring(folder) + L"\\*").c_str()).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

void removeFolder(const wchar_t* folder) {
  for (const std::wstring& name : filesIn(folder))
    DeleteFileW(pathBesideExecutable((std::wstring(folder) + L"\\" + name).c_str()).c_str());
  RemoveDirectoryW(pathBesideExecutable(folder).c_str());
}

void removeProgramFiles() {
  for (const wchar_t* name : {L"Record.bin", L"WeakKeys.bin", L"Settings.txt"})
    DeleteFileW(pathBesideExecutable(name).c_str());
  removeFolder(L"Runs");
  removeFolder(L"Docs");
}

void writeFile(const std::wstring& path, const void* bytes, size_t size) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, bytes, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(h);
}

std::string fileText(const std::wstring& path) {
  HANDLE h =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  std::string text(GetFileSize(h, nullptr), '\0');
  DWORD read = 0;
  if (!text.empty()) ReadFile(h, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  CloseHandle(h);
  return text;
}

class ReplayControlTest : public testing::Test {
protected:
  static void SetUpTestSuite() { registerMainWindowClass(GetModuleHandleW(nullptr)); }
  void SetUp() override { removeProgramFiles(); }
  void TearDown() override {
    if (window) DestroyWindow(window);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    removeProgramFiles();
  }
  void open() {
    window = createMainWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(window, nullptr);
    context = contextOf(window);
    ASSERT_NE(context, nullptr);
  }
  // One line whose guide is "ka" × 50, waiting in Ready; then typed with a miss first.
  void typeRun(const wchar_t* documentName = L"") {
    context->run = std::make_unique<TypingRun>();
    context->run->addLine(std::u16string(50, u'か'), std::u16string(50, u'か'));
    wcscpy_s(context->documentName, documentName);
    setScreenState(window, Ready, *context);
    showTitleButtons(window, false);
    type('x');
    for (int i = 0; i < 100; ++i) type(i % 2 == 0 ? 'k' : 'a');
  }
  void type(WPARAM character) { SendMessageW(window, WM_CHAR, character, 1); }
  bool menuEnabled(UINT command) const {
    return (GetMenuState(GetMenu(window), command, MF_BYCOMMAND) & MF_GRAYED) == 0;
  }
  bool ghostChecked() const {
    return (GetMenuState(GetMenu(window), IDM_GHOST, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  bool buttonsVisible() const {
    return IsWindowVisible(GetDlgItem(window, IDC_START_KEY_BUTTON)) &&
           IsWindowVisible(GetDlgItem(window, IDC_HISTORY_BUTTON));
  }

  HWND window = nullptr;
  ClientContext* context = nullptr;
};

TEST_F(ReplayControlTest, AStoredRunKeepsItsLogAndRPlaysItBack) {
  open();
  typeRun();
  ASSERT_EQ(context->state, Result);
  const SystemTime stored = context->records.slots[0].timestamp;
  EXPECT_EQ(filesIn(L"Runs"), std::vector<std::wstring>{wide(runLogFileName(stored))});
  const std::optional<RunLog> log = loadRunLog(stored);
  ASSERT_TRUE(log);
  EXPECT_EQ(log->keys.size(), 101u);
  EXPECT_FALSE(log->keys[0].accepted);

  type('r');
  EXPECT_EQ(context->state, Replay);
  ASSERT_NE(context->playback, nullptr);
  EXPECT_EQ(context->playback->replay().run().guideTotal, 100);
  // The menu as while typing: no dialog may replace the history under the replay.
  EXPECT_FALSE(menuEnabled(IDM_TYPING_RECORDS));
  EXPECT_TRUE(menuEnabled(IDM_EXIT));
  type('4');
  EXPECT_EQ(context->playback->speed(), 4);
  type('4'); // the same key again: real speed
  EXPECT_EQ(context->playback->speed(), 1);
  type(27);
  EXPECT_EQ(context->state, Result);
  EXPECT_EQ(context->playback, nullptr);
  EXPECT_NE(context->run, nullptr); // the result is still there
  EXPECT_TRUE(menuEnabled(IDM_TYPING_RECORDS));
  EXPECT_EQ(KillTimer(window, ReplayTimerId), FALSE); // stopped with the replay
  type(13);
  EXPECT_EQ(context->state, Title);
}

TEST_F(ReplayControlTest, TheHistorysRequestPlaysAStoredResultAndAsksForTheDialogAgain) {
  open();
  typeRun();
  type(13);
  ASSERT_EQ(context->state, Title);
  SendMessageW(window, WM_APP_REPLAY, 0, 0);
  EXPECT_EQ(context->state, Replay);
  EXPECT_FALSE(buttonsVisible());
  type(27);
  EXPECT_EQ(context->state, Title);
  EXPECT_TRUE(buttonsVisible());
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(message.wParam), IDM_TYPING_RECORDS);
  EXPECT_EQ(context->historySlot, 0); // the result it showed
  // Outside Title and Result, or for a slot out of range, nothing happens.
  SendMessageW(window, WM_APP_REPLAY, RecordSlots, 0);
  EXPECT_EQ(context->state, Title);
}

TEST_F(ReplayControlTest, TheGhostsMenuItemFollowsSettingsTxt) {
  const char off[] = "version=1\nghost=off\n";
  writeFile(pathBesideExecutable(L"Settings.txt"), off, sizeof off - 1);
  open();
  EXPECT_FALSE(ghostChecked());
  SendMessageW(window, WM_COMMAND, IDM_GHOST, 0);
  EXPECT_TRUE(ghostChecked());
  EXPECT_NE(fileText(pathBesideExecutable(L"Settings.txt")).find("ghost=on\n"), std::string::npos);
}

TEST_F(ReplayControlTest, ADocumentsBestRunWithALogIsTheNextRunsGhost) {
  CreateDirectoryW(pathBesideExecutable(L"Docs").c_str(), nullptr);
  const DocumentHeader header = makeDocumentHeader(u"五十", 1);
  writeFile(documentPath(L"Doc1.bin"), &header, sizeof header);
  open();
  typeRun(L"Doc1.bin"); // enters the best three with its log
  EXPECT_EQ(context->ghost, nullptr);
  type(13);
  context->run = std::make_unique<TypingRun>();
  context->run->addLine(std::u16string(50, u'か'), std::u16string(50, u'か'));
  setScreenState(window, Ready, *context);
  type('k');
  ASSERT_NE(context->ghost, nullptr);
  EXPECT_FALSE(context->ghost->empty());
  type(27);

  // Without its log, the best run has no ghost.
  removeFolder(L"Runs");
  context->run = std::make_unique<TypingRun>();
  context->run->addLine(std::u16string(50, u'か'), std::u16string(50, u'か'));
  setScreenState(window, Ready, *context);
  type('k');
  EXPECT_EQ(context->ghost, nullptr);
}

} // namespace
} // namespace mirabo
