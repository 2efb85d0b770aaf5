/*
 * Runs the real weak-keys dialog over a test main window and checks what it shows by reading
 * pixels, list rows and control text. Each test first fills the key totals, then hands playSteps a
 * list of steps that act while the dialog is open. The first step has to be opened(), because it
 * stores the window handle that the other helpers use, and the last one has to close the dialog.
 * The start key is registered beforehand so that its release and return can be observed.
 */
#include "records/weak_keys_dialog.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "records/dialog_script_win.h"
#include "records/weak_keys.h"
#include "records/weak_keys_dialog_ids.h"

namespace mirabo {
namespace {

using test::findDialog;
using test::Step;

constexpr wchar_t Caption[] = L"苦手なキー";
constexpr UINT KeyModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
constexpr UINT KeyCode = VK_F10;

LetterStats& letter(KeyStats& s, char16_t c) {
  // The index is used unchecked, so c must be a character that letterIndex knows.
  return s.letters[static_cast<size_t>(*letterIndex(c))];
}

// keys of a letter with misses, all timed at ms.
void setLetter(KeyStats& s, char16_t c, uint32_t keys, uint32_t misses, uint32_t ms) {
  LetterStats& l = letter(s, c);
  l.keys = keys;
  l.misses = misses;
  // Missed keys have no time. Misses must not exceed keys, or this unsigned difference wraps. For
  // k, 100 keys with 20 misses leave 80 timed keys and a sum of 80 × 240 = 19200 ms, all in one
  // bucket.
  l.timed = keys - misses;
  l.timeSumMs = uint64_t{l.timed} * ms;
  l.times[static_cast<size_t>(timeBucketOf(ms))] = l.timed;
}

class WeakKeysDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClientContext& context = main.context();
    context.records.startKeyCode = KeyCode;
    context.records.startKeyModifiers = KeyModifiers;
    // The hot key must really be held before the dialog opens, or its release could not be seen;
    // this fails if another program already owns the combination.
    ASSERT_TRUE(RegisterHotKey(main.window(), 0, KeyModifiers, KeyCode));
  }

  KeyStats& totals() { return main.context().keys->totals; }

  // Steps are taken by value, so the caller's list is intact afterwards and its size can be
  // compared with the number returned.
  size_t play(std::vector<Step> steps) {
    return test::playSteps([&] { runWeakKeysDialog(main.window()); }, std::move(steps));
  }

  Step opened() {
    // Gives false as long as no window with the caption is found.
    return [this] { return (dialog = findDialog(Caption)) != nullptr; };
  }

  GraphRect area() const {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, IDC_WEAK_KEYBOARD), &r);
    // The rectangle comes in screen coordinates, but pixel reads and mouse messages need those of
    // the dialog's client area.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
  }

  const KeyCap& key(const std::vector<KeyCap>& keys, const char16_t* label) const {
    // The label must exist in keys, since the result is not checked. The reference points into
    // that vector, which has to outlive it.
    return *std::find_if(keys.begin(), keys.end(),
                         [&](const KeyCap& k) { return k.label == label; });
  }

  // A pixel of a key away from its label and its frame.
  COLORREF keyColour(const KeyCap& k) const {
    // Pending painting is finished first, or the pixel could be read from before the dialog drew
    // itself.
    UpdateWindow(dialog);
    HDC dc = GetDC(dialog);
    COLORREF colour = GetPixel(dc, k.box.left + 3, k.box.top + 3);
    ReleaseDC(dialog, dc);
    return colour;
  }

  int darkPixels(const GraphRect& r) const {
    UpdateWindow(dialog);
    HDC dc = GetDC(dialog);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        COLORREF c = GetPixel(dc, x, y);
        // The three channels add up to at most 765, so only black and deep shades count. A pixel
        // outside the visible area reads as white and is not counted.
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) ++n;
      }
    ReleaseDC(dialog, dc);
    return n;
  }

  std::vector<std::wstring> rows(int id) const {
    HWND list = GetDlgItem(dialog, id);
    HWND header = ListView_GetHeader(list);
    const int columns = Header_GetItemCount(header);
    std::vector<std::wstring> out;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
      std::wstring line;
      for (int column = 0; column < columns; ++column) {
        wchar_t text[128] = {};
        ListView_GetItemText(list, row, column, text, 128);
        // Columns are joined by tabs so that one string comparison covers a whole row.
        if (column) line += L'\t';
        line += text;
      }
      out.push_back(line);
    }
    return out;
  }

  // Expected colours come from the same function the rates map through, so the tests check which
  // rate a key gets, not the shades themselves.
  static COLORREF scaleColour(std::optional<double> rate) {
    const Rgb c = missRateColour(rate);
    return RGB(c.r, c.g, c.b);
  }

  test::CTestMainWindow main;
  HWND dialog = nullptr;
};

TEST_F(WeakKeysDialogTest, KeysAreColouredByMissRateAndTheListsShowTheWeakest) {
  KeyStats& s = totals();
  setLetter(s, u'a', 400, 0, 120);
  setLetter(s, u'k', 100, 20, 240); // 20 %: red
  // Both cases share one key cap: 20 misses in 110 keys is 18.18 %, shown cut to 18.1 %.
  setLetter(s, u'K', 10, 0, 300);   // the same key
  setLetter(s, u's', 200, 10, 160); // 5 %: yellow
  // The first index is the expected letter and the second the typed one. The counts 12 and 8 add
  // up to the 20 misses of k, and the list sorts pairs of all letters together by count.
  s.confusions[static_cast<size_t>(*letterIndex(u'k'))][static_cast<size_t>(typedIndex(u'l'))] = 12;
  s.confusions[static_cast<size_t>(*letterIndex(u'k'))][static_cast<size_t>(typedIndex(u'j'))] = 8;
  s.confusions[static_cast<size_t>(*letterIndex(u's'))][static_cast<size_t>(typedIndex(u'a'))] = 10;
  s.kana[static_cast<size_t>(*kanaSlotOf(u'か'))] = {110, 20};
  s.kana[static_cast<size_t>(*kanaSlotOf(u'さ'))] = {200, 10};
  s.kana[static_cast<size_t>(*kanaSlotOf(u'あ'))] = {400, 0};
  s.kana[static_cast<size_t>(*kanaSlotOf(u'き'))] = {19, 5}; // too few keys to be listed
  bool keyWasOff = false;
  std::vector<Step> steps = {
      opened(),
      [&] {
        // Kept in a flag and checked after the run, so the test also fails if this step is never
        // reached.
        keyWasOff = test::hotKeyFree(KeyModifiers, KeyCode);
        const std::vector<KeyCap> keys = keyboardLayout(area());
        EXPECT_EQ(keyColour(key(keys, u"A")), scaleColour(0.0));
        EXPECT_EQ(keyColour(key(keys, u"K")), scaleColour(20.0 / 110));
        EXPECT_EQ(keyColour(key(keys, u"S")), scaleColour(0.05));
        EXPECT_EQ(keyColour(key(keys, u"Q")), scaleColour(std::nullopt));
        EXPECT_EQ(keyColour(key(keys, u"スペース")), scaleColour(std::nullopt));
        EXPECT_EQ(rows(IDC_WEAK_KANA_LIST),
                  (std::vector<std::wstring>{L"か\t18.1%\t110", L"さ\t5.0%\t200"}));
        EXPECT_EQ(rows(IDC_WEAK_CONFUSION_LIST),
                  (std::vector<std::wstring>{L"k → l 12回", L"s → a 10回", L"k → j 8回"}));
        EXPECT_EQ(test::controlText(dialog, IDC_WEAK_KEY_LINE),
                  std::wstring(reinterpret_cast<const wchar_t*>(keyLinePrompt().c_str())));
        const KeyCap& k = key(keys, u"K");
        // The message is only queued here, so the changed line is read in the next step.
        PostMessageW(dialog, WM_MOUSEMOVE, 0,
                     MAKELPARAM((k.box.left + k.box.right) / 2, (k.box.top + k.box.bottom) / 2));
        return true;
      },
      [&] {
        EXPECT_EQ(test::controlText(dialog, IDC_WEAK_KEY_LINE),
                  L"K：ミス率 18.1%（110打鍵中20回）、所要時間の中央値 251ミリ秒");
        test::postKey(dialog, VK_ESCAPE); // closes the dialog as 閉じる does
        return true;
      }};
  EXPECT_EQ(play(steps), steps.size());
  EXPECT_FALSE(findDialog(Caption)) << "Esc closes the dialog";
  EXPECT_TRUE(keyWasOff) << "the start key stays off while the dialog is open";
  EXPECT_FALSE(test::hotKeyFree(KeyModifiers, KeyCode)) << "start key not registered again";
}

TEST_F(WeakKeysDialogTest, FewerThan500KeysShowTheNoticeInsteadOfTheKeyboard) {
  // One key below the limit.
  setLetter(totals(), u'a', 499, 0, 120);
  std::vector<Step> steps = {
      opened(), [&] {
        const GraphRect a = area();
        const std::vector<KeyCap> keys = keyboardLayout(a);
        EXPECT_NE(keyColour(key(keys, u"A")), scaleColour(0.0));
        const int middle = (a.top + a.bottom) / 2;
        // Dark pixels around the middle line stand for the text of the notice.
        EXPECT_GT(darkPixels({a.left + 10, middle - 10, a.right - 10, middle + 30}), 50);
        PostMessageW(dialog, WM_MOUSEMOVE, 0,
                     MAKELPARAM(key(keys, u"A").box.left + 3, key(keys, u"A").box.top + 3));
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return true;
      }};
  EXPECT_EQ(play(steps), steps.size());
}

} // namespace
} // namespace mirabo
