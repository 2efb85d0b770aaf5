/*
 * The spelling dialog is driven through scripted steps while it runs modally, and its effect is
 * then checked in the client context and in Settings.txt beside the executable. Each case seeds
 * the settings, records the button checked at the start, clicks, and ends with OK or Cancel. The
 * steps share the dialog handle, so the one that finds the window has to come first.
 */
#include "settings/guide_spelling_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "records/dialog_script_win.h"
#include "settings/guide_spelling_dialog_ids.h"
#include "settings/guide_spelling_settings.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

using test::Step;

constexpr wchar_t Caption[] = L"ローマ字の表記";

class GuideSpellingDialogTest : public ::testing::Test {
protected:
  void SetUp() override { DeleteFileW(settingsPath().c_str()); }
  void TearDown() override { DeleteFileW(settingsPath().c_str()); }
  static std::wstring settingsPath() { return pathBesideExecutable(L"Settings.txt"); }

  // Gives false while the window is not there; once found, its handle serves the later steps.
  Step opened() {
    return [this] { return (dialog = test::findDialog(Caption)) != nullptr; };
  }
  Step click(int id) {
    return [this, id] {
      test::postClick(dialog, id);
      return true;
    };
  }
  // The pointer is written when the step runs, so its target must outlive play. With no button
  // checked it stays as it was, here 0.
  Step read(int* checked) {
    return [this, checked] {
      for (int id : {IDC_GUIDE_STANDARD, IDC_GUIDE_HEPBURN, IDC_GUIDE_LEARNED})
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) *checked = id;
      return true;
    };
  }
  size_t play(std::vector<Step> steps) {
    return test::playSteps([this] { runGuideSpellingDialog(main.window()); }, std::move(steps));
  }

  test::CTestMainWindow main;
  HWND dialog = nullptr;
};

TEST_F(GuideSpellingDialogTest, TheChoiceIsKeptAndGivenToNewRuns) {
  struct Case {
    const char* name;
    GuideStyle before;
    int clicked; // 0: none
    int button;
    int checkedAtStart;
    GuideStyle after;
    const char* file; // what Settings.txt then holds of the style; "" for no file
  } cases[] = {
      {"hepburn chosen", GuideStyle::Standard, IDC_GUIDE_HEPBURN, IDC_GUIDE_OK, IDC_GUIDE_STANDARD,
       GuideStyle::Hepburn, "guide_spelling=hepburn"},
      {"learned chosen", GuideStyle::Hepburn, IDC_GUIDE_LEARNED, IDC_GUIDE_OK, IDC_GUIDE_HEPBURN,
       GuideStyle::Learned, "guide_spelling=learned"},
      {"cancelled", GuideStyle::Learned, IDC_GUIDE_STANDARD, IDC_GUIDE_CANCEL, IDC_GUIDE_LEARNED,
       GuideStyle::Learned, ""},
      {"unchanged is not written", GuideStyle::Standard, 0, IDC_GUIDE_OK, IDC_GUIDE_STANDARD,
       GuideStyle::Standard, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file left by the case before would hide that cancelling or an unchanged choice writes
    // nothing.
    DeleteFileW(settingsPath().c_str());
    ClientContext& context = main.context();
    context.settings = AppSettings{};
    // Standard is tested as the absent key, the state of fresh settings.
    if (c.before != GuideStyle::Standard) setGuideStyle(context.settings, c.before);
    int checked = 0;
    std::vector<Step> steps{opened(), read(&checked)};
    if (c.clicked) steps.push_back(click(c.clicked));
    steps.push_back(click(c.button));
    EXPECT_EQ(play(steps), steps.size());
    EXPECT_EQ(checked, c.checkedAtStart);
    EXPECT_EQ(guideStyleOf(context.settings), c.after);
    // The context is shared by the cases, and cancelling leaves the spellings of an earlier case
    // in it, so they are compared after OK alone. The standard style is held as a null pointer.
    if (c.button == IDC_GUIDE_OK) {
      EXPECT_EQ(context.guideSpellings == nullptr, c.after == GuideStyle::Standard);
    }
    const std::string file = test::readFile(settingsPath());
    if (c.file[0]) {
      // A search, not a comparison, because the text may hold other lines too.
      EXPECT_NE(file.find(c.file), std::string::npos) << file;
    } else {
      EXPECT_TRUE(file.empty()) << file;
    }
  }
}

} // namespace
} // namespace mirabo
