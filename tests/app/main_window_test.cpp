#include "app/main_window.h"
#include "shell/screen_state.h"

#include <gtest/gtest.h>

#include <imm.h>

#include <string>

#include "app/drop_target.h"
#include "prep/any_reading.h"
#include "prep/fake_data_win.h"
#include "prep/reading_service_win.h"
#include "shell/client_context.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "resource.h"

namespace mirabo {
namespace {

constexpr UINT Commands[] = {
    IDM_OPEN_DOCUMENT,  IDM_SAVE_DOCUMENT,      IDM_DELETE_DOCUMENT,  IDM_EXIT,
    IDM_TYPING_RECORDS, IDM_DOCUMENT_RECORDS,   IDM_CHANGE_START_KEY, IDM_VERSION,
    IDM_WEAK_KEYS,      IDM_PRACTISE_CLIPBOARD, IDM_INPUT_METHOD,     IDM_PRACTISE_WEAK_KEYS,
    IDM_GUIDE_SPELLING};

// The program's files lie beside the executable, so a test starts and ends without them.
void removeProgramFiles() {
  DeleteFileW(pathBesideExecutable(L"Record.bin").c_str());
  DeleteFileW(pathBesideExecutable(L"WeakKeys.bin").c_str());
  DeleteFileW(pathBesideExecutable(L"WeakKeysKana.bin").c_str());
  DeleteFileW(pathBesideExecutable(L"Settings.txt").c_str());
  RemoveDirectoryW(pathBesideExecutable(L"Docs").c_str());
}

DWORD recordFileSize() {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(pathBesideExecutable(L"Record.bin").c_str(), GetFileExInfoStandard,
                            &data))
    return MAXDWORD;
  return data.nFileSizeLow;
}

class MainWindowTest : public testing::Test {
protected:
  static void SetUpTestSuite() { registerMainWindowClass(GetModuleHandleW(nullptr)); }

  void SetUp() override {
    removeProgramFiles();
    window = createMainWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(window, nullptr);
    context = contextOf(window);
    ASSERT_NE(context, nullptr);
  }

  void TearDown() override {
    if (window) DestroyWindow(window);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) { // the quit message, among others
    }
    removeProgramFiles();
  }

  // A run of one line whose guide is "ka" × n (2n letters), waiting in Ready as the
  // preparation leaves it.
  void prepare(int kana, const wchar_t* documentName = L"") {
    context->run = std::make_unique<TypingRun>(clock);
    context->run->addLine(std::u16string(kana, u'か'), std::u16string(kana, u'か'));
    wcscpy_s(context->documentName, documentName);
    setScreenState(window, Ready, *context);
    showTitleButtons(window, false);
  }
  void type(WPARAM character) { SendMessageW(window, WM_CHAR, character, 1); }
  void typeGuide(int letters) {
    for (int i = 0; i < letters; ++i) type(i % 2 == 0 ? 'k' : 'a');
  }
  bool buttonsVisible() const {
    return IsWindowVisible(GetDlgItem(window, IDC_START_KEY_BUTTON)) &&
           IsWindowVisible(GetDlgItem(window, IDC_HISTORY_BUTTON));
  }
  bool menuEnabled(UINT command) const {
    return (GetMenuState(GetMenu(window), command, MF_BYCOMMAND) & MF_GRAYED) == 0;
  }
  bool repaintPending() const { return GetUpdateRect(window, nullptr, FALSE) != 0; }
  // KillTimer answers whether the typing timer was running (and stops it).
  bool timerRunning() const { return KillTimer(window, TypingTimerId) != 0; }

  FixedClock clock;
  HWND window = nullptr;
  ClientContext* context = nullptr;
};

TEST_F(MainWindowTest, WindowAsCreated) {
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 600);
  EXPECT_EQ(client.bottom, 108);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_STREQ(title, L"ミラボClient Ver. 3.0");
  EXPECT_EQ(context->state, Title);
  EXPECT_NE(context->backDc, nullptr);
  EXPECT_EQ(std::u16string(context->records.startKeyText), u"Ctrl + F3");
  EXPECT_EQ(recordFileSize(), 0u) << "Record.bin is created empty";
  EXPECT_NE(GetFileAttributesW(pathBesideExecutable(L"Docs").c_str()), INVALID_FILE_ATTRIBUTES);
  // The IME stays away, so romaji keys arrive as characters.
  EXPECT_EQ(ImmGetContext(window), nullptr);
}

TEST_F(MainWindowTest, TitleButtons) {
  struct Case {
    int id;
    const wchar_t* caption;
    int x;
  } cases[] = {{IDC_START_KEY_BUTTON, L"開始キーの変更", 475},
               {IDC_HISTORY_BUTTON, L"記録を見る", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HWND button = GetDlgItem(window, c.id);
    ASSERT_NE(button, nullptr);
    RECT r{};
    GetWindowRect(button, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, 79);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 24);
    wchar_t caption[32] = {};
    GetWindowTextW(button, caption, 32);
    EXPECT_STREQ(caption, c.caption);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), context->font);
    EXPECT_TRUE(IsWindowVisible(button));
  }
}

TEST_F(MainWindowTest, MenuItemsOfEachState) {
  // Per command: Title, Ready, Typing, Result; 'N' is enabled only for a text not from a document.
  struct Row {
    UINT command;
    const char* states;
  } table[] = {
      {IDM_OPEN_DOCUMENT, "EGGG"},      {IDM_SAVE_DOCUMENT, "GNGN"},
      {IDM_DELETE_DOCUMENT, "EGGG"},    {IDM_EXIT, "EEEE"},
      {IDM_TYPING_RECORDS, "EGGE"},     {IDM_DOCUMENT_RECORDS, "EGGE"},
      {IDM_CHANGE_START_KEY, "EGGG"},   {IDM_VERSION, "EEEE"},
      {IDM_WEAK_KEYS, "EGGE"},          // enabled where the typing records are
      {IDM_PRACTISE_CLIPBOARD, "EGGG"}, // new text is taken on the title screen only
      {IDM_INPUT_METHOD, "EGGG"},       // a prepared run keeps its input method
      {IDM_FIX_READING, "GEEG"},        // where a sentence is shown
      {IDM_PRACTISE_WEAK_KEYS, "EGGE"}, {IDM_GUIDE_SPELLING, "EGGE"},
  };
  for (const wchar_t* document : {L"", L"Doc1.bin"}) {
    wcscpy_s(context->documentName, document);
    for (int32_t state = Title; state <= Result; ++state) {
      setScreenState(window, state, *context);
      EXPECT_EQ(context->state, state);
      for (const Row& row : table) {
        SCOPED_TRACE(testing::Message() << "document '" << (document[0] ? "yes" : "no")
                                        << "' state " << state << " command " << row.command);
        const char rule = row.states[state];
        EXPECT_EQ(menuEnabled(row.command), rule == 'E' || (rule == 'N' && document[0] == 0));
      }
    }
  }
  // Any other value is stored and changes no menu item.
  setScreenState(window, Ready, *context);
  setScreenState(window, 9, *context);
  EXPECT_EQ(context->state, 9);
  for (UINT command : Commands)
    EXPECT_EQ(menuEnabled(command), command == IDM_EXIT || command == IDM_VERSION) << command;
}

TEST_F(MainWindowTest, CharactersOnTheTitleScreenOnlyRepaint) {
  for (WPARAM c : {WPARAM{'a'}, WPARAM{13}, WPARAM{27}}) {
    ValidateRect(window, nullptr);
    type(c);
    EXPECT_EQ(context->state, Title);
    EXPECT_TRUE(repaintPending());
  }
  EXPECT_FALSE(timerRunning());
}

TEST_F(MainWindowTest, FirstKeyInReadyStartsTheRunAndIsTyped) {
  struct Case {
    WPARAM key;
    int32_t accepted, misses;
  } cases[] = {
      {'k', 1, 0},     // right
      {'x', 0, 1},     // wrong: a miss
      {'r', 0, 1},     // the start key's code (F3 is 0x72) is a letter like any other
      {0x306B, 0, 1},  // に, committed by an IME: its low byte would be 'k'
      {0x016B, 0, 1},  // ū: low byte 'k' too
      {0x1006B, 0, 1}, // no UTF-16 unit at all
      {13, 0, 1},      // Enter is typed like any key while typing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    prepare(3);
    type(c.key);
    EXPECT_EQ(context->state, Typing);
    EXPECT_NE(context->typingStartTick, 0u);
    EXPECT_EQ(context->run->acceptedKeys, c.accepted);
    TypingLineView view;
    context->run->lineAt(0)->view(&view);
    EXPECT_EQ(view.typedLength, c.accepted);
    EXPECT_EQ(context->run->lines[0]->misses, c.misses);
    EXPECT_TRUE(timerRunning());
  }
}

TEST_F(MainWindowTest, EscAbandonsTheRun) {
  for (bool started : {false, true}) {
    SCOPED_TRACE(started);
    prepare(60);
    if (started) typeGuide(30);
    type(27);
    EXPECT_EQ(context->state, Title);
    EXPECT_EQ(context->run, nullptr);
    EXPECT_EQ(context->typingStartTick, 0u);
    EXPECT_TRUE(buttonsVisible());
    EXPECT_FALSE(timerRunning());
    EXPECT_TRUE(menuEnabled(IDM_OPEN_DOCUMENT));
    EXPECT_EQ(context->records.slots[0].timestamp.wYear, 0) << "nothing recorded";
  }
}

TEST_F(MainWindowTest, TimerRepaintsOnlyWhileTyping) {
  prepare(3);
  ValidateRect(window, nullptr);
  SendMessageW(window, WM_TIMER, TypingTimerId, 0);
  EXPECT_FALSE(repaintPending()) << "Ready";
  type('k');
  ValidateRect(window, nullptr);
  SendMessageW(window, WM_TIMER, 5, 0); // the id is not examined
  EXPECT_TRUE(repaintPending()) << "Typing";
}

TEST_F(MainWindowTest, HotKeyAndDropOutsideTitleDoNothing) {
  prepare(3);
  SendMessageW(window, WM_HOTKEY, 0, 0);
  SendMessageW(window, WM_APP + 1, 0, 0);
  EXPECT_EQ(context->state, Ready);
  ASSERT_NE(context->run, nullptr);
}

void setClipboardText(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, blockOf(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
  CloseClipboard();
}

// A modal dialog of the program (About box, selection, records) disables the window: a start
// key or a drop then must not start a preparation under it. Enabled again, the start key in the
// window's own foreground prepares the clipboard's text.
TEST_F(MainWindowTest, StartKeyAndDropWaitWhileADialogDisablesTheWindow) {
  AnyReading readings;
  routeReadingsTo(&readings);
  setClipboardText(L"あいう。");
  SetForegroundWindow(window);
  ASSERT_EQ(GetForegroundWindow(), window);

  EnableWindow(window, FALSE);
  SendMessageW(window, WM_HOTKEY, 0, 0);
  EXPECT_EQ(context->state, Title) << "start key";
  EXPECT_EQ(context->run, nullptr) << "start key";
  FakeData data(L"えお。", true);
  POINTL point{0, 0};
  DWORD effect = DROPEFFECT_COPY;
  asDropTarget(context->dropTarget)->Drop(&data, 0, point, &effect);
  EXPECT_EQ(context->state, Title) << "drop";
  EXPECT_EQ(context->run, nullptr) << "drop";

  EnableWindow(window, TRUE);
  SetForegroundWindow(window);
  SendMessageW(window, WM_HOTKEY, 0, 0);
  EXPECT_EQ(context->state, Ready);
  ASSERT_NE(context->run, nullptr);
  ASSERT_EQ(context->run->lines.size(), 1u);
  clearRoutedReadings();
}

// What a second copy started from the folder asks of the running one.
TEST_F(MainWindowTest, BringForwardRestoresAMinimizedWindow) {
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(window));
  SendMessageW(window, WM_APP_BRINGFORWARD, 0, 0);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(MainWindowTest, CompletedRunIsRecordedAndEnterReturnsToTitle) {
  struct Case {
    int kana;
    const wchar_t* document;
    bool recorded;
  } cases[] = {{50, L"", true}, {49, L"", false}, {50, L"Doc1.bin", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kana);
    context->records = RecordStore{};
    applyDefaultStartKey(context->records);
    DeleteFileW(pathBesideExecutable(L"WeakKeys.bin").c_str());
    context->keys->totals = KeyStats{};
    prepare(c.kana, c.document);
    type('x'); // a miss: the guide expects "k"
    typeGuide(2 * c.kana);
    EXPECT_EQ(context->state, Result);
    EXPECT_EQ(context->typingStartTick, 0u);
    EXPECT_FALSE(timerRunning());
    EXPECT_EQ(context->run->totals.keystrokes, 2 * c.kana);
    EXPECT_EQ(context->records.slots[0].timestamp.wYear != 0, c.recorded);
    if (c.recorded) {
      EXPECT_EQ(recordFileSize(), 5008u);
    }
    // The keys of a stored run join the weak-key totals, written beside Record.bin.
    const KeyStats& keys = context->keys->totals;
    EXPECT_EQ(countedKeys(keys), c.recorded ? 2u * c.kana + 1 : 0u);
    EXPECT_EQ(keys.letters[static_cast<size_t>(*letterIndex(u'k'))].misses, c.recorded ? 1u : 0u);
    EXPECT_EQ(GetFileAttributesW(pathBesideExecutable(L"WeakKeys.bin").c_str()) !=
                  INVALID_FILE_ATTRIBUTES,
              c.recorded);
    EXPECT_EQ(menuEnabled(IDM_SAVE_DOCUMENT), c.document[0] == 0);
    EXPECT_TRUE(menuEnabled(IDM_TYPING_RECORDS));

    type('k'); // anything but Enter stays
    EXPECT_EQ(context->state, Result);
    type(13);
    EXPECT_EQ(context->state, Title);
    EXPECT_EQ(context->run, nullptr);
    EXPECT_TRUE(buttonsVisible());
  }
}

// Kana input takes the physical key from WM_KEYDOWN's scan code (bits 16 to 23); the character
// that follows for such a key is not typed twice, and keys outside the layout still arrive as
// characters (Esc abandons the run).
TEST_F(MainWindowTest, KanaInputTypesKeysByTheirScanCodes) {
  const auto keyDown = [&](UINT scan) {
    SendMessageW(window, WM_KEYDOWN, 0, static_cast<LPARAM>(scan << 16 | 1));
  };
  const auto character = [&](WPARAM c, UINT scan) {
    SendMessageW(window, WM_CHAR, c, static_cast<LPARAM>(scan << 16 | 1));
  };
  context->run = std::make_unique<TypingRun>(clock);
  context->run->inputMethod = InputMethod::Kana;
  context->run->addLine(u"が1", u"が1");
  setScreenState(window, Ready, *context);
  showTitleButtons(window, false);

  keyDown(0x14); // T: か starts the run and is typed
  EXPECT_EQ(context->state, Typing);
  character('t', 0x14); // its character: already typed
  keyDown(0x1B);        // ゜ where ゛ is due: a miss
  character('[', 0x1B);
  keyDown(0x1A); // ゛
  character('@', 0x1A);
  EXPECT_EQ(context->run->lines[0]->misses, 1);
  EXPECT_EQ(context->run->acceptedKeys, 2);
  character('1', 0x4F); // the keypad's 1: not a key of the layout, its ASCII is typed
  EXPECT_EQ(context->state, Result);
  EXPECT_EQ(context->run->totals.keystrokes, 3);
  EXPECT_EQ(context->run->totals.misses, 1);

  type(13);
  EXPECT_EQ(context->state, Title);
  context->run = std::make_unique<TypingRun>(clock);
  context->run->inputMethod = InputMethod::Kana;
  context->run->addLine(u"が", u"が");
  setScreenState(window, Ready, *context);
  keyDown(0x14);
  character(27, 0x01); // Esc
  EXPECT_EQ(context->state, Title);
  EXPECT_EQ(context->run, nullptr);
}

// A drill's Result line compares the focus kana in this run with the totals before it; a run
// that is no drill has none. A stored run teaches the spellings typed, kept in Settings.txt.
TEST_F(MainWindowTest, DrillResultLineAndLearnedSpellings) {
  struct Case {
    char16_t focus;
    const char16_t* note; // the start of the line; empty: no line
  } cases[] = {{u'か', u"か：ミス - → 0%、"}, {0, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.focus));
    context->keys->totals = KeyStats{};
    prepare(50);
    context->drillFocus = c.focus;
    type('x');
    typeGuide(100);
    ASSERT_EQ(context->state, Result);
    EXPECT_EQ(context->drillNote.substr(0, std::u16string_view(c.note).size()), c.note);
    EXPECT_EQ(context->drillNote.empty(), c.focus == 0);
    EXPECT_EQ(context->settings.value("guide_learned"), "か:ka");
    type(13);
  }
}

TEST_F(MainWindowTest, RunWithoutLinesEndsAtItsFirstKey) {
  context->run = std::make_unique<TypingRun>(clock);
  setScreenState(window, Ready, *context);
  UpdateWindow(window); // paints the empty typing screen
  type('a');
  EXPECT_EQ(context->state, Result);
  EXPECT_EQ(context->records.slots[0].timestamp.wYear, 0);
}

TEST_F(MainWindowTest, PaintCopiesTheScreen) {
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  EXPECT_EQ(GetPixel(context->backDc, 0, 0), RGB(127, 127, 127));
  EXPECT_EQ(GetPixel(context->backDc, 300, 107), RGB(253, 253, 253));
  prepare(3);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  EXPECT_EQ(GetPixel(context->backDc, 300, 21), GetPixel(context->bandDc, 300, 3));
}

TEST_F(MainWindowTest, ClosingWhileTypingSavesWithoutRecording) {
  prepare(60);
  typeGuide(110);
  ASSERT_EQ(context->state, Typing);
  DestroyWindow(window);
  window = nullptr;
  EXPECT_EQ(recordFileSize(), 5008u);
  HANDLE file = CreateFileW(pathBesideExecutable(L"Record.bin").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  RecordStore stored{};
  DWORD read = 0;
  ReadFile(file, &stored, sizeof(stored), &read, nullptr);
  CloseHandle(file);
  EXPECT_EQ(stored.slots[0].timestamp.wYear, 0);
  EXPECT_EQ(stored.startKeyCode, static_cast<uint32_t>(VK_F3));
}

TEST_F(MainWindowTest, CloseDuringAPreparationWaitsForItsEnd) {
  context->preparing = true;
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, window, WM_CLOSE, WM_CLOSE, PM_REMOVE)); // passed on
  context->preparing = false;
  DispatchMessageW(&message);
  EXPECT_FALSE(IsWindow(window));
  window = nullptr;
}

} // namespace
} // namespace mirabo
