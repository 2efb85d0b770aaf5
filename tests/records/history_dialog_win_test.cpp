/*
 * Runs the real history dialog over a main window with prepared results and checks its fields, its
 * painted graph, the clearing of the history and the handling of the start key. The fixture
 * registers the start key and fills the store; each test then hands play() a list of steps that
 * run inside the dialog's message loop. The first step is opened(), which stores the dialog handle
 * the later helpers read. State that outlives the dialog, such as Record.bin and the hot key, is
 * checked after play() returns.
 */
#include "records/history_dialog.h"

#include <cstring>

#include <gtest/gtest.h>

#include "shell/paths.h"
#include "records/dialog_script_win.h"
#include "records/history_dialog_ids.h"
#include "records/record_store_win.h"
#include "records/speed_graph.h"
#include "records/stats.h"

namespace mirabo {
namespace {

using test::findDialog;
using test::Step;

constexpr wchar_t Caption[] = L"タイピング成績の履歴";
// A combination no other test holds, so the start key's state can be asked of the system.
constexpr UINT KeyModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
constexpr UINT KeyCode = VK_F11;
constexpr COLORREF LineColour = RGB(30, 144, 255);

// Each test gets a fresh fixture, and with it a new main window and a zero-filled context.
class HistoryDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A file left by an earlier test would defeat the checks that no file was written.
    DeleteFileW(recordPath().c_str());
    ClientContext& context = main.context();
    context.records.startKeyCode = KeyCode;
    context.records.startKeyModifiers = KeyModifiers;
    // The text has 24 characters and a terminator: 25 units of two bytes are the 50 bytes copied.
    std::memcpy(context.records.startKeyText, u"Ctrl + Alt + Shift + F11", 50);
    context.recordFile.contentsKnown = true;
    // The main window holds the start key before the dialog opens, so the tests can see it
    // released meanwhile and registered again afterwards.
    ASSERT_TRUE(RegisterHotKey(main.window(), 0, KeyModifiers, KeyCode));
  }

  static std::wstring recordPath() { return pathBesideExecutable(L"Record.bin"); }

  // count results; result i is typed at 200 + 10 * (i % 5) keystrokes per minute.
  void storeResults(int count) {
    ClientContext& context = main.context();
    for (int i = 0; i < count; ++i) {
      TypingRecord& r = context.records.slots[i];
      // The index also sets the day, so result 19 (i = 18) is dated 2024/01/19. Counts above 31
      // would give days that do not exist.
      r.timestamp = SystemTime{2024, 1, 0, static_cast<uint16_t>(1 + i), 9, 5, 30, 0};
      r.speed = 200 + 10 * (i % 5);
      r.accuracy = 0.95;
      r.keystrokes = 150 + i;
      r.misses = i;
      r.elapsedMs = 45000 + i;
    }
    // The stats must follow the slots, since the dialog and the graph are given both through the
    // context.
    computeStats(context.records, context.stats);
  }

  size_t play(std::vector<Step> steps) {
    // Returns the number of completed steps. A script that stalls until the timeout gives fewer
    // than steps.size(), which is why the tests compare the two.
    return test::playSteps([&] { runHistoryDialog(main.window()); }, std::move(steps));
  }

  // The history dialog is open; remembers it for later steps.
  Step opened() {
    return [this] { return (dialog = findDialog(Caption)) != nullptr; };
  }

  // Works out the graph's rectangle from the positions of two fields. Window rectangles come in
  // screen coordinates and are mapped to the dialog's client area, which GetPixel uses on the
  // dialog's device context.
  GraphRect area() const {
    RECT speed{}, keys{};
    GetWindowRect(GetDlgItem(dialog, IDC_HISTORY_SPEED), &speed);
    GetWindowRect(GetDlgItem(dialog, IDC_HISTORY_KEYSTROKES), &keys);
    // The count of 2 maps a RECT as its two corner points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&speed), 2);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&keys), 2);
    return graphArea({speed.left, speed.top, speed.right, speed.bottom},
                     {keys.left, keys.top, keys.right, keys.bottom});
  }

  // Pixels of the dialog as painted; counts those of one colour inside r.
  int countColour(const GraphRect& r, COLORREF colour) const {
    // Forces any pending paint first, so the pixels read are those of the current state.
    UpdateWindow(dialog);
    HDC dc = GetDC(dialog);
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (GetPixel(dc, x, y) == colour) ++count;
    ReleaseDC(dialog, dc);
    return count;
  }

  COLORREF pixel(int x, int y) const {
    UpdateWindow(dialog);
    HDC dc = GetDC(dialog);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(dialog, dc);
    return colour;
  }

  std::wstring field(int id) const { return test::controlText(dialog, id); }
  int listCount() const {
    return static_cast<int>(
        SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_GETCOUNT, 0, 0));
  }
  std::wstring listItem(int index) const {
    wchar_t text[32] = {};
    SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_GETLBTEXT, index,
                        reinterpret_cast<LPARAM>(text));
    return text;
  }

  test::CTestMainWindow main;
  HWND dialog = nullptr;
};

TEST_F(HistoryDialogTest, EmptyHistoryShowsNoticeAndEscCloses) {
  // Starts as false so that the check after play() also fails if the step never ran.
  bool keyWasOff = false;
  std::vector<Step> steps = {
      opened(), [&] {
        // Asked while the dialog is open, when the start key must be released; otherwise pressing
        // it could reach the main window behind the dialog.
        keyWasOff = test::hotKeyFree(KeyModifiers, KeyCode);
        EXPECT_EQ(listCount(), 0);
        for (int id : {IDC_HISTORY_ACCURACY, IDC_HISTORY_DATE, IDC_HISTORY_SPEED,
                       IDC_HISTORY_KEYSTROKES, IDC_HISTORY_MISSES, IDC_HISTORY_ELAPSED})
          EXPECT_EQ(field(id), L"") << id;
        GraphRect g = area();
        GraphRect band = noticeBand(g);
        // Looks for a fair amount of black, not for exact glyphs, so the check does not hang on
        // the font. The inset of 2 keeps the graph's edge out of the count.
        EXPECT_GT(countColour({g.left + 2, band.top, g.right - 2, band.bottom + 30}, RGB(0, 0, 0)),
                  20);
        EXPECT_EQ(countColour(g, LineColour), 0);
        EXPECT_EQ(pixel(g.left + 5, g.top + 5), RGB(255, 255, 255));
        // The focus starts on 閉じる: a stray Enter must never ask to clear the history.
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
        test::postKey(dialog, VK_ESCAPE); // closes the dialog as 閉じる does
        return true;
      }};
  EXPECT_EQ(play(steps), steps.size());
  EXPECT_FALSE(findDialog(Caption)) << "Esc closes the dialog";
  EXPECT_TRUE(keyWasOff);
  EXPECT_FALSE(test::hotKeyFree(KeyModifiers, KeyCode)) << "start key not registered again";
}

TEST_F(HistoryDialogTest, ListRunsNewestFirstAndSelectionShowsThatResult) {
  storeResults(19);
  TypingRecord& oldest = main.context().records.slots[0];
  // These figures sit just below a round value to show that the dialog cuts and does not round:
  // 0.99999 becomes 99.9% and 287.9 becomes 287.
  oldest.accuracy = 0.99999;
  oldest.speed = 287.9;
  oldest.elapsedMs = 83456;
  oldest.timestamp = SystemTime{2021, 5, 1, 3, 14, 7, 9, 0};
  std::vector<Step> steps = {
      opened(),
      [&] {
        EXPECT_EQ(listCount(), 19);
        // Item 0 is result 19, held in slot 18: hence 150 + 18 = 168 keystrokes, 18 misses and
        // 45018 ms, shown as 00:45.018.
        EXPECT_EQ(listItem(0), L"19");
        EXPECT_EQ(listItem(18), L"1");
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(field(IDC_HISTORY_KEYSTROKES), L"168");
        EXPECT_EQ(field(IDC_HISTORY_MISSES), L"18");
        EXPECT_EQ(field(IDC_HISTORY_DATE), L"2024/01/19 09:05");
        EXPECT_EQ(field(IDC_HISTORY_ACCURACY), L"95.0%");
        EXPECT_EQ(field(IDC_HISTORY_ELAPSED), L"00:45.018");
        EXPECT_EQ(countColour(area(), LineColour), 0) << "19 results draw no graph";
        SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_SETCURSEL, 18, 0);
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification a user's choice would cause is
        // posted by hand. The next step then sees the updated fields.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_HISTORY_RECORD_LIST, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_HISTORY_RECORD_LIST)));
        return true;
      },
      [&] {
        EXPECT_EQ(field(IDC_HISTORY_SPEED), L"287");
        EXPECT_EQ(field(IDC_HISTORY_ACCURACY), L"99.9%");
        EXPECT_EQ(field(IDC_HISTORY_ELAPSED), L"01:23.456");
        EXPECT_EQ(field(IDC_HISTORY_DATE), L"2021/05/03 14:07");
        test::postClick(dialog, IDOK);
        return true;
      }};
  EXPECT_EQ(play(steps), steps.size());
  EXPECT_FALSE(test::hotKeyFree(KeyModifiers, KeyCode));
}

TEST_F(HistoryDialogTest, TwentyResultsDrawTheSpeedLineGridAndEdge) {
  // One result more than in the test above, where 19 draw no line, so the two tests together fix
  // the limit at 20.
  storeResults(20);
  std::vector<Step> steps = {
      opened(), [&] {
        GraphRect g = area();
        std::vector<GraphPoint> points =
            speedPoints(g, main.context().records, main.context().stats);
        // Away from the labels at the left edge.
        for (size_t i = 5; i < points.size(); ++i) {
          GraphPoint p = points[i];
          // Searches the 3 by 3 pixels around the point, which leaves room for a line that passes
          // one pixel beside it.
          EXPECT_GT(countColour({p.x - 1, p.y - 1, p.x + 2, p.y + 2}, LineColour), 0)
              << "point " << i;
        }
        for (int row = 1; row < 6; ++row)
          EXPECT_EQ(pixel(g.right - 3, gridLineY(g, row)), RGB(127, 127, 127)) << "row " << row;
        // The edge is sunken: the shadow colour on the left and the highlight colour on the right.
        EXPECT_EQ(pixel(g.left, g.top + 20), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(pixel(g.right - 1, g.top + 20), GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_GT(countColour(levelBand(g), RGB(0, 0, 0)), 20);
        EXPECT_GT(countColour(indexBand(g), RGB(0, 0, 0)), 20);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return true;
      }};
  EXPECT_EQ(play(steps), steps.size());
}

TEST_F(HistoryDialogTest, ClearAsksFirstAndYesEmptiesTheFileButKeepsTheStartKey) {
  storeResults(20);
  auto question = [&](int answer) {
    // The answer is captured by copy because the step runs long after question() has returned.
    return [&, answer] {
      HWND box = findDialog(L"確認");
      // Answering false makes the timer try this step again until the box is up.
      if (!box) return false;
      // 0xFFFF is the control id of the text in a message box.
      EXPECT_EQ(test::controlText(box, 0xFFFF),
                L"タイピングの記録を消去します。\r\nよろしいですか。");
      PostMessageW(box, WM_COMMAND, answer, 0);
      return true;
    };
  };
  auto clickClear = [&] {
    test::postClick(dialog, IDC_HISTORY_CLEAR);
    return true;
  };
  std::vector<Step> steps = {opened(),
                             clickClear,
                             question(IDNO),
                             [&] {
                               // Waits for the question to close, so the checks below see the
                               // state after the answer.
                               if (findDialog(L"確認")) return false;
                               EXPECT_EQ(listCount(), 20);
                               EXPECT_EQ(main.context().stats.recordCount, 20);
                               // SetUp deleted the file, so its absence shows that answering No
                               // wrote nothing.
                               EXPECT_EQ(GetFileAttributesW(recordPath().c_str()),
                                         INVALID_FILE_ATTRIBUTES);
                               return true;
                             },
                             clickClear,
                             question(IDYES),
                             [&] {
                               if (findDialog(L"確認")) return false;
                               EXPECT_EQ(listCount(), 0);
                               EXPECT_EQ(field(IDC_HISTORY_SPEED), L"");
                               EXPECT_EQ(countColour(area(), LineColour), 0);
                               test::postClick(dialog, IDOK);
                               return true;
                             }};
  EXPECT_EQ(play(steps), steps.size());

  const ClientContext& context = main.context();
  EXPECT_EQ(context.stats.recordCount, 0);
  EXPECT_EQ(context.stats.meanSpeed, 0.0);
  std::string file = test::readFile(recordPath());
  ASSERT_EQ(file.size(), sizeof(RecordStore));
  RecordStore stored{};
  std::memcpy(&stored, file.data(), sizeof stored);
  EXPECT_EQ(stored.startKeyCode, KeyCode);
  EXPECT_EQ(stored.startKeyModifiers, KeyModifiers);
  EXPECT_EQ(std::u16string(stored.startKeyText), u"Ctrl + Alt + Shift + F11");
  // From offset 208 to the end the file must hold zero bytes alone, so no result is left while the
  // start key checked above survives.
  EXPECT_EQ(file.find_first_not_of('\0', 208), std::string::npos);
  EXPECT_FALSE(test::hotKeyFree(KeyModifiers, KeyCode));
}

// A Record.bin that could not be read at start-up and is still held by another program: the
// clear cannot reach the file yet, and the user is told so instead of the old results quietly
// coming back at the next start. Once the file is free the next save clears it.
TEST_F(HistoryDialogTest, ClearingAFileThatCannotBeReadSaysWhy) {
  ClientContext& context = main.context();
  RecordStore old{};
  readRecordImage(old, nullptr, 0);
  old.slots[0].timestamp.wYear = 2020;
  old.slots[0].keystrokes = 111;
  test::writeFile(recordPath(), std::string(reinterpret_cast<const char*>(&old), sizeof old));
  HANDLE lock =
      CreateFileW(recordPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  // Stands for a start-up at which the file could not be read; SetUp had marked its contents as
  // known.
  context.recordFile.contentsKnown = false;
  storeResults(3);
  std::wstring told;
  std::vector<Step> steps = {opened(),
                             [&] {
                               test::postClick(dialog, IDC_HISTORY_CLEAR);
                               return true;
                             },
                             [&] {
                               HWND box = findDialog(L"確認");
                               if (!box) return false;
                               PostMessageW(box, WM_COMMAND, IDYES, 0);
                               return true;
                             },
                             [&] {
                               HWND box = findDialog(L"エラー");
                               if (!box) return false;
                               // Kept for the check after the dialog has closed, when the message
                               // box no longer exists.
                               told = test::controlText(box, 0xFFFF);
                               PostMessageW(box, WM_COMMAND, IDOK, 0);
                               return true;
                             },
                             [&] {
                               if (findDialog(L"エラー")) return false;
                               test::postClick(dialog, IDOK);
                               return true;
                             }};
  EXPECT_EQ(play(steps), steps.size());
  EXPECT_NE(told.find(L"Record.bin"), std::wstring::npos) << testing::PrintToString(told);
  // Must come before the file is read back, since the lock shuts out this test's own reading as
  // well.
  CloseHandle(lock);
  // The failed clear must leave the old file exactly as it was, byte for byte.
  EXPECT_EQ(test::readFile(recordPath()),
            std::string(reinterpret_cast<const char*>(&old), sizeof old));

  // Uses the same recordFile state the failed clear left behind. The save must now replace the
  // file without bringing back the old result of 111 keystrokes.
  EXPECT_TRUE(saveRecords(context.records, context.recordFile, L"Record.bin"));
  std::string file = test::readFile(recordPath());
  ASSERT_EQ(file.size(), sizeof(RecordStore));
  EXPECT_EQ(file.find_first_not_of('\0', 208), std::string::npos) << "the old result is gone";
}

} // namespace
} // namespace mirabo
