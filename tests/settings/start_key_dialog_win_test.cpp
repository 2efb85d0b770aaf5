/*
 * Scripts of posted messages work the start key dialog while it runs modally, and the outcome is
 * read from the record store and from the system's hot-key table. The fixture first stores and
 * registers Ctrl + F3, which the dialog gives up while open and has to register again unless a new
 * key replaces it. Accepted, refused and cancelled entries are told apart by the stored code,
 * modifiers and name together with which combinations are free afterwards. The steps rely on the
 * handle kept by the first one.
 */
#include "settings/start_key_dialog.h"

#include <commctrl.h>

#include <string>

#include <gtest/gtest.h>

#include "records/dialog_script_win.h"
#include "settings/start_key_dialog_ids.h"
#include "settings/start_key_text.h"

namespace mirabo {
namespace {

using test::Step;

constexpr wchar_t Caption[] = L"開始キーの設定";

class StartKeyDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    RecordStore& records = main.context().records;
    records.startKeyCode = VK_F3;
    records.startKeyModifiers = MOD_CONTROL;
    std::u16string_view text = u"Ctrl + F3";
    // copy writes no terminating zero; the text ends only because the rest of the array is already
    // zero.
    text.copy(records.startKeyText, text.size());
    // The system gives a combination to one holder at a time, so the test cannot start while
    // another program has Ctrl + F3.
    ASSERT_TRUE(RegisterHotKey(main.window(), 0, MOD_CONTROL, VK_F3));
  }

  Step opened() {
    return [this] { return (dialog = test::findDialog(Caption)) != nullptr; };
  }
  // Puts a combination into the hot-key control and presses OK.
  Step enter(BYTE key, BYTE hotKeyFlags) {
    // The control's message carries the key in the low byte and the flags in the high byte. It is
    // posted before the click, so the combination is in place when OK is handled.
    return [this, key, hotKeyFlags] {
      PostMessageW(GetDlgItem(dialog, IDC_START_KEY_HOTKEY), HKM_SETHOTKEY,
                   MAKEWORD(key, hotKeyFlags), 0);
      test::postClick(dialog, IDC_START_KEY_OK);
      return true;
    };
  }
  // Gives false while no error box is up and, once it is there, closes it so that the script can
  // go on.
  Step answerError() {
    return [] {
      HWND box = test::findDialog(L"エラー");
      if (!box) return false;
      test::postClick(box, IDOK);
      return true;
    };
  }
  Step click(int id) {
    return [this, id] {
      test::postClick(dialog, id);
      return true;
    };
  }
  // The return value is the number of steps done; a smaller number than the script's length means
  // it got stuck.
  size_t play(std::vector<Step> steps) {
    return test::playSteps([this] { runStartKeyDialog(main.window()); }, std::move(steps));
  }
  std::u16string storedText() { return main.context().records.startKeyText; }

  test::CTestMainWindow main;
  HWND dialog = nullptr;
};

TEST_F(StartKeyDialogTest, NewKeyIsRegisteredAndStored) {
  bool oldKeyFreeWhileOpen = false;
  size_t done = play({opened(),
                      [&] {
                        // Noted while the dialog is open, because by the time play returns a key
                        // is registered again.
                        oldKeyFreeWhileOpen = test::hotKeyFree(MOD_CONTROL, VK_F3);
                        return true;
                      },
                      enter('A', HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_EXT)});
  EXPECT_EQ(done, 3u);
  EXPECT_TRUE(oldKeyFreeWhileOpen) << "the start key must not fire while a new one is typed";
  const RecordStore& records = main.context().records;
  EXPECT_EQ(records.startKeyCode, UINT('A'));
  // The control's flags and the system's modifiers use different bits: Ctrl and Shift are 2 and 1
  // in the first, 2 and 4 in the second, so flags of 3 must be stored as 6. The extended flag
  // passed above has no modifier and must not show up here.
  EXPECT_EQ(records.startKeyModifiers, UINT(MOD_CONTROL | MOD_SHIFT));
  EXPECT_EQ(storedText(), u"Ctrl + Shift + A");
  EXPECT_FALSE(test::hotKeyFree(MOD_CONTROL | MOD_SHIFT, 'A'));
  EXPECT_TRUE(test::hotKeyFree(MOD_CONTROL, VK_F3));
}

TEST_F(StartKeyDialogTest, KeyNamesComeFromTheKeyboardCutToNineCharacters) {
  struct Case {
    BYTE key;
    BYTE flags;
    std::u16string_view text;
  };
  const Case cases[] = {
      {VK_F3, HOTKEYF_CONTROL, u"Ctrl + F3"},
      {'X', HOTKEYF_ALT | HOTKEYF_CONTROL, u"Ctrl + Alt + X"},
      {'K', HOTKEYF_SHIFT | HOTKEYF_ALT, u"Shift + Alt + K"},
  };
  // Each round opens on the key stored by the round before, so keys are also replaced one after
  // another. Whatever the order of the flags, the name lists Ctrl, Shift, Alt.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(play({opened(), enter(c.key, c.flags)}), 2u);
    EXPECT_EQ(storedText(), c.text);
  }
  // Whatever the keyboard layout calls it, a key's name is cut to nine characters.
  EXPECT_EQ(play({opened(), enter(VK_SCROLL, HOTKEYF_ALT)}), 2u);
  std::u16string text = storedText();
  // Finding the prefix at position 0 means the text starts with it. This has to stop the test on
  // failure, because the 6 characters of the prefix are subtracted below and a shorter text would
  // wrap round to a huge size.
  ASSERT_EQ(text.rfind(u"Alt + ", 0), 0u) << std::string(text.begin(), text.end());
  EXPECT_LE(text.size() - 6, 9u);
  EXPECT_GT(text.size(), 6u);
}

// The hot-key control reports the extended flag for the keys of the editing block (Windows' does);
// the name is that of the key pressed, not of the number pad's key with the same scan code.
TEST_F(StartKeyDialogTest, ExtendedKeysAreNamedAsPressed) {
  struct Case {
    BYTE key;
    BYTE flags;
    std::u16string_view text;
  };
  const Case cases[] = {
      {VK_DELETE, HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT, u"Ctrl + Alt + Delete"},
      {VK_HOME, HOTKEYF_CONTROL | HOTKEYF_EXT, u"Ctrl + Home"},
      {VK_END, HOTKEYF_ALT | HOTKEYF_EXT, u"Alt + End"},
      {VK_INSERT, HOTKEYF_ALT | HOTKEYF_EXT, u"Alt + Insert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(play({opened(), enter(c.key, c.flags)}), 2u);
    EXPECT_EQ(storedText(), c.text);
    // The code stored is the virtual key alone; the extended flag only matters for finding the
    // name.
    EXPECT_EQ(main.context().records.startKeyCode, c.key);
  }
  // Wine's control never reports the flag: the editing block is still named as the dedicated keys.
  EXPECT_EQ(play({opened(), enter(VK_DELETE, HOTKEYF_CONTROL | HOTKEYF_ALT)}), 2u);
  EXPECT_EQ(storedText(), u"Ctrl + Alt + Delete");
  EXPECT_EQ(play({opened(), enter(VK_HOME, HOTKEYF_CONTROL)}), 2u);
  EXPECT_EQ(storedText(), u"Ctrl + Home");
}

// The editing keys every program relies on are refused with the message for an unavailable
// combination, even though the system would register them; the dialog stays open.
TEST_F(StartKeyDialogTest, EditingKeysAreRefused) {
  struct Case {
    const char* name;
    BYTE key;
    BYTE flags;
  };
  const Case cases[] = {
      {"Ctrl+C", 'C', HOTKEYF_CONTROL},
      {"Ctrl+X", 'X', HOTKEYF_CONTROL},
      {"Ctrl+V", 'V', HOTKEYF_CONTROL},
      {"Ctrl+A", 'A', HOTKEYF_CONTROL},
      {"Ctrl+Z", 'Z', HOTKEYF_CONTROL},
      {"Ctrl+Y", 'Y', HOTKEYF_CONTROL},
      {"Ctrl+Insert", VK_INSERT, HOTKEYF_CONTROL | HOTKEYF_EXT},
      {"Shift+Insert", VK_INSERT, HOTKEYF_SHIFT | HOTKEYF_EXT},
      {"Shift+Delete", VK_DELETE, HOTKEYF_SHIFT | HOTKEYF_EXT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring message;
    bool stillOpen = false;
    // Five steps: open, enter, read and close the error box, look for the dialog, cancel. An
    // accepted key would show no box, and the script would stop after two.
    size_t done = play({opened(), enter(c.key, c.flags),
                        [&] {
                          HWND box = test::findDialog(L"エラー");
                          if (!box) return false;
                          wchar_t text[256] = {};
                          GetDlgItemTextW(box, 0xFFFF, text, 256);
                          // The text is taken before the click, since the box and its controls are
                          // gone afterwards.
                          message = text;
                          test::postClick(box, IDOK);
                          return true;
                        },
                        [&] {
                          // Comparing with the stored handle shows that it is the same window, not
                          // a dialog opened anew.
                          stillOpen = test::findDialog(Caption) == dialog;
                          return true;
                        },
                        click(IDC_START_KEY_CANCEL)});
    EXPECT_EQ(done, 5u);
    EXPECT_TRUE(stillOpen);
    EXPECT_NE(message.find(L"利用可能でありません"), std::wstring::npos);
    // The flags are turned into modifiers first, because the system knows the combination only in
    // that form.
    EXPECT_TRUE(test::hotKeyFree(modifiersFromHotKeyFlags(c.flags), c.key))
        << "a refused key is not registered";
    EXPECT_EQ(main.context().records.startKeyCode, UINT(VK_F3));
    EXPECT_EQ(storedText(), u"Ctrl + F3");
  }
}

TEST_F(StartKeyDialogTest, RefusedKeysKeepTheDialogAndCancelRestoresTheStoredKey) {
  // A message-only window is enough to own a hot key. It takes Ctrl + Alt + X, so the dialog's own
  // attempt to register that combination is refused by the system.
  HWND other =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(RegisterHotKey(other, 5, MOD_CONTROL | MOD_ALT, 'X'));
  bool openAfterEmpty = false, openAfterTaken = false;
  // The control emptied (as Backspace does) and OK.
  size_t done = play({opened(), enter(0, 0), answerError(),
                      [&] {
                        openAfterEmpty = test::findDialog(Caption) == dialog;
                        return true;
                      },
                      enter('X', HOTKEYF_CONTROL | HOTKEYF_ALT), answerError(),
                      [&] {
                        openAfterTaken = test::findDialog(Caption) == dialog;
                        return true;
                      },
                      click(IDC_START_KEY_CANCEL)});
  // Another test stores Ctrl + Alt + X, so it has to be given back here.
  UnregisterHotKey(other, 5);
  DestroyWindow(other);
  EXPECT_EQ(done, 8u);
  EXPECT_TRUE(openAfterEmpty);
  EXPECT_TRUE(openAfterTaken);
  EXPECT_EQ(main.context().records.startKeyCode, UINT(VK_F3));
  EXPECT_EQ(main.context().records.startKeyModifiers, UINT(MOD_CONTROL));
  EXPECT_EQ(storedText(), u"Ctrl + F3");
  EXPECT_FALSE(test::hotKeyFree(MOD_CONTROL, VK_F3)) << "the stored key is registered again";
}

TEST_F(StartKeyDialogTest, EnterAndEscapeDoNotEndTheDialog) {
  bool stillOpen = false;
  size_t done = play({opened(),
                      [&] {
                        // IDOK and IDCANCEL are what the dialog manager sends for Enter and Esc;
                        // the dialog's buttons have identifiers of their own. Sending waits for
                        // the handling, so the next step would already find the window gone if
                        // either had ended it.
                        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                        return true;
                      },
                      [&] {
                        stillOpen = test::findDialog(Caption) == dialog;
                        // With those two commands ignored, the close message is what ends this
                        // session.
                        PostMessageW(dialog, WM_CLOSE, 0, 0);
                        return true;
                      }});
  EXPECT_EQ(done, 3u);
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(test::hotKeyFree(MOD_CONTROL, VK_F3)) << "closing registers the stored key again";
}

// The dialog opens showing the current start key; OK on it keeps the key as it was.
TEST_F(StartKeyDialogTest, OpensOnTheCurrentKeyAndOkKeepsIt) {
  RecordStore& records = main.context().records;
  // A name the keyboard would not give, so that a name stored again would show.
  std::u16string_view text = u"Ctrl + F3 ";
  text.copy(records.startKeyText, text.size());
  WORD shown = 0;
  size_t done = play({opened(),
                      [&] {
                        // The answer is packed as in enter: key in the low byte, flags in the high
                        // byte. It is read before OK, while the control still exists.
                        shown = LOWORD(
                            SendDlgItemMessageW(dialog, IDC_START_KEY_HOTKEY, HKM_GETHOTKEY, 0, 0));
                        return true;
                      },
                      click(IDC_START_KEY_OK)});
  EXPECT_EQ(done, 3u);
  EXPECT_EQ(shown, MAKEWORD(VK_F3, HOTKEYF_CONTROL));
  EXPECT_EQ(records.startKeyCode, UINT(VK_F3));
  EXPECT_EQ(records.startKeyModifiers, UINT(MOD_CONTROL));
  // The space at the end is still there, so OK on an unchanged key did not build the name again.
  EXPECT_EQ(storedText(), u"Ctrl + F3 ");
  EXPECT_FALSE(test::hotKeyFree(MOD_CONTROL, VK_F3)) << "the start key is registered again";
}

// Esc typed into the hot-key control is a key like the others there; anywhere else it is
// キャンセル.
TEST_F(StartKeyDialogTest, EscapeCancelsOutsideTheHotKeyControl) {
  bool openAfterEscInControl = false;
  size_t done = play({opened(),
                      [&] {
                        test::postKey(dialog, VK_ESCAPE); // the focus starts in the control
                        return true;
                      },
                      [&] {
                        openAfterEscInControl = test::findDialog(Caption) == dialog;
                        // Ctrl + Q gives the control a new combination, so a cancel that stored it
                        // after all would show in the code checked below.
                        PostMessageW(GetDlgItem(dialog, IDC_START_KEY_HOTKEY), HKM_SETHOTKEY,
                                     MAKEWORD('Q', HOTKEYF_CONTROL), 0);
                        // Focus can be set only from the thread that owns the window, so this step
                        // has to run on the dialog's thread. It comes before the second Esc, which
                        // would otherwise go to the control again.
                        SetFocus(GetDlgItem(dialog, IDC_START_KEY_OK));
                        test::postKey(dialog, VK_ESCAPE);
                        return true;
                      }});
  EXPECT_EQ(done, 3u);
  EXPECT_TRUE(openAfterEscInControl);
  EXPECT_FALSE(test::findDialog(Caption)) << "Esc on the OK button cancels";
  EXPECT_EQ(main.context().records.startKeyCode, UINT(VK_F3));
  EXPECT_FALSE(test::hotKeyFree(MOD_CONTROL, VK_F3)) << "cancelling registers the stored key again";
}

} // namespace
} // namespace mirabo
