/*
 * The input method dialog is opened modally, worked by scripted steps, and checked against both
 * the settings in memory and Settings.txt on disk. Accepting a choice has to change the two
 * together, and any of the ways to cancel has to leave both alone. Every script begins by finding
 * the window, since the later steps post to the handle it stores.
 */
#include "settings/input_method_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "records/dialog_script_win.h"
#include "settings/app_settings_win.h"
#include "settings/input_method_dialog_ids.h"
#include "settings/input_method_setting.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

using test::Step;

constexpr wchar_t Caption[] = L"入力方式の設定";

std::wstring settingsPath() {
  return pathBesideExecutable(AppSettingsFileName);
}

class InputMethodDialogTest : public ::testing::Test {
protected:
  void SetUp() override { DeleteFileW(settingsPath().c_str()); }
  // The same deletion before and after keeps one test's file from being read by the next.
  void TearDown() override { SetUp(); }

  Step opened() {
    return [this] { return (dialog = test::findDialog(Caption)) != nullptr; };
  }
  Step click(int id) {
    return [this, id] {
      test::postClick(dialog, id);
      return true;
    };
  }
  Step key(UINT k) {
    return [this, k] {
      test::postKey(dialog, k);
      return true;
    };
  }
  // Which choice the dialog shows, noted when the step runs.
  Step noteChecked(bool* kana) {
    return [this, kana] {
      *kana = IsDlgButtonChecked(dialog, IDC_INPUT_METHOD_KANA) == BST_CHECKED;
      // The step succeeds only if the romaji button shows the opposite of the kana button, so both
      // or neither checked counts as a failed step.
      return IsDlgButtonChecked(dialog, IDC_INPUT_METHOD_ROMAJI) == (*kana ? 0u : 1u);
    };
  }
  size_t play(std::vector<Step> steps) {
    return test::playSteps([this] { runInputMethodDialog(main.window()); }, std::move(steps));
  }
  InputMethod chosen() { return inputMethodSetting(main.context().settings); }

  test::CTestMainWindow main;
  HWND dialog = nullptr;
};

TEST_F(InputMethodDialogTest, ChoosingKanaKeepsItInSettingsTxt) {
  main.context().settings = AppSettings::parse("# mine\n");
  // Starts as true so that the check for false below cannot pass unless the step really wrote it.
  bool kanaShown = true;
  EXPECT_EQ(play({opened(), noteChecked(&kanaShown), click(IDC_INPUT_METHOD_KANA),
                  click(IDC_INPUT_METHOD_OK)}),
            4u);
  EXPECT_FALSE(kanaShown) << "romaji input is the default";
  EXPECT_EQ(chosen(), InputMethod::Kana);
  // The whole text is compared: the user's comment stays, the version line comes first and the new
  // key last.
  EXPECT_EQ(test::readFile(settingsPath()), "version=1\n# mine\ninput_method=kana\n");
  // Loading afresh proves the choice would be found at the next start, apart from the settings in
  // memory.
  EXPECT_EQ(inputMethodSetting(loadAppSettings()), InputMethod::Kana);

  // Opened again it shows kana input; choosing romaji input writes that.
  EXPECT_EQ(
      play({opened(), noteChecked(&kanaShown), click(IDC_INPUT_METHOD_ROMAJI), key(VK_RETURN)}),
      4u);
  EXPECT_TRUE(kanaShown);
  EXPECT_EQ(chosen(), InputMethod::Romaji);
  EXPECT_EQ(inputMethodSetting(loadAppSettings()), InputMethod::Romaji);
}

// Cancel, Esc and the close box change nothing and write nothing.
TEST_F(InputMethodDialogTest, CancellingChangesNothing) {
  const std::vector<Step> endings[] = {
      {click(IDC_INPUT_METHOD_CANCEL)},
      {key(VK_ESCAPE)},
      {[this] {
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return true;
      }},
  };
  for (size_t i = 0; i < std::size(endings); ++i) {
    SCOPED_TRACE(i);
    // Kana is chosen before each ending, so there is a pending change that cancelling has to drop.
    std::vector<Step> steps = {opened(), click(IDC_INPUT_METHOD_KANA)};
    steps.insert(steps.end(), endings[i].begin(), endings[i].end());
    // Finding the window, choosing kana and the one ending step make three.
    EXPECT_EQ(play(steps), 3u);
    EXPECT_EQ(test::findDialog(Caption), nullptr);
    EXPECT_EQ(chosen(), InputMethod::Romaji);
    // The file was deleted in SetUp, so its absence after each round shows that nothing was
    // written, not even the old values.
    EXPECT_EQ(GetFileAttributesW(settingsPath().c_str()), INVALID_FILE_ATTRIBUTES);
  }
}

} // namespace
} // namespace mirabo
