/*
 * Drives the selection and save dialogs through their real windows and checks what they show,
 * return and write in Docs. A test puts its files there and gives playSteps the call that runs the
 * dialog plus a list of steps. The first step waits for the dialog and keeps its handle; the later
 * ones read controls and click through that handle. Since the dialog is gone when playSteps
 * returns, the steps copy what they see into locals, which are checked afterwards. The count that
 * playSteps returns tells whether the whole script was played.
 */
#include "docs/document_dialogs.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/paths.h"
#include "docs/document_dialogs_ids.h"
#include "records/dialog_script_win.h"

namespace mirabo {
namespace {

using test::Step;

// Windows are looked up by these captions, so they must match the dialogs' titles. SaveCaption
// also finds the message shown after a successful save.
constexpr wchar_t SelectCaption[] = L"文書の選択";
constexpr wchar_t SaveCaption[] = L"文書の保存";

// A document of one line: 360-byte head, then display text and reading.
std::string document(const char16_t* title, const char16_t* line) {
  // The zero-filled head gets its mark at byte 0, the UTF-16 title at byte 8 and the line count at
  // byte 352, low byte first. The other fields stay zero.
  std::string bytes(360, '\0');
  std::memcpy(bytes.data(), u"MRBO", 8);
  std::memcpy(bytes.data() + 8, title, std::char_traits<char16_t>::length(title) * 2);
  bytes[352] = 1;
  bytes.append(reinterpret_cast<const char*>(line), std::char_traits<char16_t>::length(line) * 2);
  // The length is given because the literal begins with a zero byte; without it, append would take
  // the literal as an empty string and add nothing.
  bytes.append("\0\0\x42\x30\0\0", 6);
  return bytes;
}

class DocumentDialogsTest : public ::testing::Test {
protected:
  // Empties Docs before each test, because row counts and the proposed file number depend on what
  // lies there. Files of the last test run stay until the next SetUp.
  void SetUp() override {
    CreateDirectoryW(pathBesideExecutable(L"Docs").c_str(), nullptr);
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(documentPath(L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // Skips "." and "..", which the search returns too. RemoveDirectoryW removes only empty
        // folders, which is enough for the ones these tests create.
        if (found.cFileName[0] != L'.') RemoveDirectoryW(documentPath(found.cFileName).c_str());
      } else {
        DeleteFileW(documentPath(found.cFileName).c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }

  void put(const wchar_t* name, const std::string& bytes) {
    test::writeFile(documentPath(name), bytes);
  }

  HWND list() const { return GetDlgItem(dialog, IDC_SELECT_LIST); }
  bool okEnabled() const { return IsWindowEnabled(GetDlgItem(dialog, IDC_SELECT_OK)) != 0; }
  // Column 0 holds the title, 1 the file name and 2 the first sentence. Text beyond 511 characters
  // would be cut.
  std::wstring cell(int row, int column) const {
    wchar_t text[512] = {};
    ListView_GetItemText(list(), row, column, text, 512);
    return text;
  }
  // Finds a row by its file name, so the tests need not assume an order of the list. Gives -1 for
  // a file that is not listed.
  int rowOf(const wchar_t* fileName) const {
    for (int row = 0; row < ListView_GetItemCount(list()); ++row) {
      if (cell(row, 1) == fileName) return row;
    }
    return -1;
  }
  // The last argument is the mask of states to change, so selecting or deselecting leaves the
  // row's other states, such as focus, alone.
  void select(int row, bool selected) {
    ListView_SetItemState(list(), row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }

  // Has to be the first step of a script, because it sets the dialog handle that list, okEnabled
  // and the later steps use. It reports false as long as no dialog with the caption is found.
  Step opened(const wchar_t* caption) {
    return [this, caption] { return (dialog = test::findDialog(caption)) != nullptr; };
  }
  // Answers the message box with that caption; the save dialog's own message has its caption.
  Step answerMessage(const wchar_t* caption) {
    // Dialogs and message boxes share the window class #32770. The search goes on from the last
    // window found, passing over the dialog under test and hidden windows; when none is left, box
    // is null and the step reports false.
    return [this, caption] {
      HWND box = nullptr;
      while ((box = FindWindowExW(nullptr, box, L"#32770", caption)) != nullptr) {
        if (box != dialog && IsWindowVisible(box)) break;
      }
      if (!box) return false;
      test::postClick(box, IDOK);
      return true;
    };
  }

  // Owns the window that the dialogs are opened on. Its context is also where the save tests put
  // the run to be saved.
  test::CTestMainWindow main;
  DocumentSelection selection;
  HWND dialog = nullptr;
};

TEST_F(DocumentDialogsTest, SelectionListsTheBinFilesAndReturnsTheChosenOne) {
  put(L"a.bin", document(u"題", u"最初の文"));
  put(L"short.bin", std::string(100, 'x'));
  // Where a volume keeps 8.3 short names, a search for *.bin also finds this file, as its short
  // name ends in .BIN. It must still stay out of the list.
  put(L"notes.binary", document(u"no", u"no"));
  put(L"held.bin", document(u"秘密", u"本文"));
  CreateDirectoryW(documentPath(L"folder.bin").c_str(), nullptr);
  // Held without sharing, as another program may: it is listed, but nothing of it is shown.
  HANDLE held = CreateFileW(documentPath(L"held.bin").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  // With share mode 0, opening the file for reading elsewhere fails until CloseHandle, which
  // therefore comes after playSteps.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  selection.prompt = L"削除する文書を選んでください。";
  int rows = -1;
  // The flags, like rows and heldTitle, start with values that the checks below reject, so a step
  // that never ran cannot pass for a good result.
  bool okAtStart = true, okSelected = false, okDeselected = true;
  std::wstring prompt, title, first, shortTitle, heldTitle = L"?";
  size_t done =
      test::playSteps([&] { runSelectDocumentDialog(main.window(), selection); },
                      {opened(SelectCaption),
                       [&] {
                         rows = ListView_GetItemCount(list());
                         prompt = test::controlText(dialog, IDC_SELECT_PROMPT);
                         okAtStart = okEnabled();
                         int row = rowOf(L"a.bin");
                         title = cell(row, 0);
                         first = cell(row, 2);
                         // Title and first sentence are joined, so one comparison with an empty
                         // text covers both cells.
                         shortTitle = cell(rowOf(L"short.bin"), 0) + cell(rowOf(L"short.bin"), 2);
                         heldTitle = cell(rowOf(L"held.bin"), 0) + cell(rowOf(L"held.bin"), 2);
                         // OK with nothing selected does nothing.
                         SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_SELECT_OK, BN_CLICKED), 0);
                         return true;
                       },
                       [&] {
                         // Selects, deselects and selects again: OK must follow the selection both
                         // ways, and the click that ends the dialog needs a selected row.
                         select(rowOf(L"a.bin"), true);
                         okSelected = okEnabled();
                         select(rowOf(L"a.bin"), false);
                         okDeselected = okEnabled();
                         select(rowOf(L"a.bin"), true);
                         test::postClick(dialog, IDC_SELECT_OK);
                         return true;
                       }});
  CloseHandle(held);
  EXPECT_EQ(done, 3u);
  EXPECT_EQ(rows, 3) << "a folder and a name that only looks like .bin are not listed";
  EXPECT_EQ(prompt, L"削除する文書を選んでください。");
  EXPECT_EQ(title, L"題");
  EXPECT_EQ(first, L"最初の文");
  EXPECT_EQ(shortTitle, L"") << "a file too short for a head shows nothing but its name";
  EXPECT_EQ(heldTitle, L"") << "a file that cannot be opened shows nothing but its name";
  EXPECT_FALSE(okAtStart);
  EXPECT_TRUE(okSelected);
  EXPECT_FALSE(okDeselected);
  EXPECT_EQ(selection.cancelled, 0);
  EXPECT_STREQ(selection.fileName, L"a.bin");
}

// Far more documents than the list shows: every one is listed, each row shows its own file's
// title and first sentence when it comes into view, and a row far down is the one chosen.
TEST_F(DocumentDialogsTest, AListOfManyDocumentsShowsEachRowsOwnFile) {
  constexpr int Count = 400;
  for (int n = 1; n <= Count; ++n) {
    const std::wstring name = L"Doc" + std::to_wstring(n) + L".bin";
    // Drops "Doc" in front and ".bin" at the end: Doc37.bin gives 37, so title and first sentence
    // name the file they belong to.
    const std::u16string number(name.begin() + 3, name.end() - 4);
    put(name.c_str(), document((u"題" + number).c_str(), (u"文" + number).c_str()));
  }
  int rows = 0;
  std::vector<std::wstring> mismatched;
  std::wstring chosen;
  size_t done =
      test::playSteps([&] { runSelectDocumentDialog(main.window(), selection); },
                      {opened(SelectCaption), [&] {
                         rows = ListView_GetItemCount(list());
                         // Reads rows 399, 362 and so on up to row 29, eleven in all. Jumps of 37
                         // from the bottom reach rows that were not in view when the dialog
                         // opened.
                         for (int row = rows - 1; row >= 0; row -= 37) {
                           const std::wstring name = cell(row, 1);
                           // The same number taken from the cell: Doc37.bin has 9 characters, and
                           // 9 - 7 leaves the 2 digits after "Doc".
                           const std::wstring number = name.substr(3, name.size() - 7);
                           if (cell(row, 0) != L"題" + number || cell(row, 2) != L"文" + number)
                             mismatched.push_back(name);
                         }
                         // The name is read from the list itself, so the check holds however the
                         // rows are sorted.
                         chosen = cell(rows - 2, 1);
                         ListView_EnsureVisible(list(), rows - 2, FALSE);
                         select(rows - 2, true);
                         test::postClick(dialog, IDC_SELECT_OK);
                         return true;
                       }});
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(rows, Count);
  EXPECT_TRUE(mismatched.empty()) << testing::PrintToString(mismatched);
  EXPECT_EQ(selection.cancelled, 0);
  EXPECT_EQ(selection.fileName, chosen);
}

TEST_F(DocumentDialogsTest, ClosingTheSelectionCancelsIt) {
  put(L"a.bin", document(u"題", u"文"));
  selection.prompt = L"読み込む文書を選んでください。";
  size_t done = test::playSteps([&] { runSelectDocumentDialog(main.window(), selection); },
                                {opened(SelectCaption), [&] {
                                   // A row is selected before closing, so the empty file name
                                   // below shows that cancelling does not hand over the selection.
                                   select(0, true);
                                   PostMessageW(dialog, WM_CLOSE, 0, 0);
                                   return true;
                                 }});
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(selection.cancelled, 1);
  EXPECT_STREQ(selection.fileName, L"");
}

// Cells narrower than their headers ("a.bin" under ファイル名) must not cut the headers off.
TEST_F(DocumentDialogsTest, EveryColumnShowsItsWholeHeader) {
  put(L"a.bin", document(u"題", u"文"));
  selection.prompt = L"読み込む文書を選んでください。";
  std::wstring headers[3];
  int widths[3] = {}, needed[3] = {};
  size_t done = test::playSteps([&] { runSelectDocumentDialog(main.window(), selection); },
                                {opened(SelectCaption), [&] {
                                   for (int column = 0; column < 3; ++column) {
                                     wchar_t text[64] = {};
                                     LVCOLUMNW info{};
                                     info.mask = LVCF_TEXT;
                                     info.pszText = text;
                                     info.cchTextMax = 64;
                                     ListView_GetColumn(list(), column, &info);
                                     headers[column] = text;
                                     widths[column] = ListView_GetColumnWidth(list(), column);
                                     // Measures the text alone, without the margins a header draws
                                     // around it. That is why the check below wants the column
                                     // wider than this, not just equal.
                                     needed[column] = ListView_GetStringWidth(list(), text);
                                   }
                                   PostMessageW(dialog, WM_CLOSE, 0, 0);
                                   return true;
                                 }});
  EXPECT_EQ(done, 2u);
  for (int column = 0; column < 3; ++column)
    EXPECT_GT(widths[column], needed[column]) << "header " << column << " is cut off";
  EXPECT_EQ(headers[1], L"ファイル名");
}

TEST_F(DocumentDialogsTest, SaveProposesTheFirstFreeNumberAndRefusesNamesOutsideDocs) {
  put(L"Doc1.bin", document(u"1", u"a"));
  put(L"Doc2.bin", document(u"2", u"b"));
  // The save dialog is given only the window, so the state and a run of one line are put into the
  // window's context before it opens.
  main.context().state = Ready;
  main.context().run = std::make_unique<TypingRun>();
  main.context().run->addLine(u"あ", u"あ");
  std::wstring name, title;
  bool openAfterWarning = false;
  size_t done = test::playSteps([&] { runSaveDocumentDialog(main.window()); },
                                {opened(SaveCaption),
                                 [&] {
                                   name = test::controlText(dialog, IDC_SAVE_NAME);
                                   title = test::controlText(dialog, IDC_SAVE_TITLE);
                                   // From Docs this name leads to the folder of the executable,
                                   // where the check below makes sure that no outside.bin was
                                   // written.
                                   SetDlgItemTextW(dialog, IDC_SAVE_NAME, L"..\\outside");
                                   test::postClick(dialog, IDC_SAVE_OK);
                                   return true;
                                 },
                                 answerMessage(L"エラー"),
                                 [&] {
                                   // The same handle as before the warning means that the dialog
                                   // stayed open, not that a second one was opened.
                                   openAfterWarning = test::findDialog(SaveCaption) == dialog;
                                   SetDlgItemTextW(dialog, IDC_SAVE_NAME, L"abc.bin");
                                   test::postClick(dialog, IDC_SAVE_OK);
                                   return true;
                                 },
                                 answerMessage(SaveCaption)});
  EXPECT_EQ(done, 5u);
  EXPECT_EQ(name, L"Doc3");
  EXPECT_EQ(title, L"文書 #3");
  EXPECT_TRUE(openAfterWarning);
  EXPECT_EQ(GetFileAttributesW(pathBesideExecutable(L"outside.bin").c_str()),
            INVALID_FILE_ATTRIBUTES);
  // The ending is added even to a name that already has it, so abc.bin is stored as abc.bin.bin.
  EXPECT_NE(GetFileAttributesW(documentPath(L"abc.bin.bin").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The texts of a message box's static controls, joined.
std::wstring boxText(HWND box) {
  std::wstring text;
  // The callback has no captures, as a Windows callback must be a plain function, so the string
  // travels through LPARAM. The pointer to the local stays valid because EnumChildWindows returns
  // only after the last child.
  EnumChildWindows(
      box,
      [](HWND child, LPARAM out) {
        wchar_t name[16] = {}, line[1024] = {};
        GetClassNameW(child, name, 16);
        // A static control without text, such as one that shows an icon, adds nothing.
        if (lstrcmpiW(name, L"Static") == 0 && GetWindowTextW(child, line, 1024) > 0)
          *reinterpret_cast<std::wstring*>(out) += line;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

// A name that cannot be a file is sent back to the name; a file that cannot be written says why
// (here a folder stands where the file would go), without blaming the name.
TEST_F(DocumentDialogsTest, ASaveThatCannotBeWrittenSaysWhy) {
  CreateDirectoryW(documentPath(L"Blocked.bin").c_str(), nullptr);
  main.context().state = Ready;
  main.context().run = std::make_unique<TypingRun>();
  main.context().run->addLine(u"あ", u"あ");
  struct Case {
    const wchar_t* name;
    std::wstring said;
  } cases[] = {{L"..\\outside", {}}, {L"Blocked", {}}};
  std::vector<Step> steps = {opened(SaveCaption)};
  // The steps run after this loop has ended. That works because c refers to an element of cases,
  // which lives until the end of the test, so each pair of steps uses its own name and said.
  for (Case& c : cases) {
    steps.push_back([&] {
      SetDlgItemTextW(dialog, IDC_SAVE_NAME, c.name);
      test::postClick(dialog, IDC_SAVE_OK);
      return true;
    });
    // Finds the box as answerMessage does, but copies its text before the click on OK closes it.
    steps.push_back([&] {
      HWND box = nullptr;
      while ((box = FindWindowExW(nullptr, box, L"#32770", L"エラー")) != nullptr)
        if (box != dialog && IsWindowVisible(box)) break;
      if (!box) return false;
      c.said = boxText(box);
      test::postClick(box, IDOK);
      return true;
    });
  }
  // Both saves fail and leave the dialog open, so the script has to close it, or
  // runSaveDocumentDialog would not return.
  steps.push_back([&] {
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    return true;
  });
  // Six steps: the opening, two for each of the two names, and the closing.
  EXPECT_EQ(test::playSteps([&] { runSaveDocumentDialog(main.window()); }, steps), steps.size());
  EXPECT_NE(cases[0].said.find(L"ファイル名をもう一度ご確認ください。"), std::wstring::npos)
      << testing::PrintToString(cases[0].said);
  EXPECT_NE(cases[1].said.find(L"文書の保存に失敗しました。"), std::wstring::npos);
  EXPECT_NE(cases[1].said.find(L"Blocked.bin"), std::wstring::npos)
      << testing::PrintToString(cases[1].said);
  EXPECT_NE(cases[1].said.find(L"理由: "), std::wstring::npos);
  EXPECT_EQ(cases[1].said.find(L"ファイル名をもう一度"), std::wstring::npos)
      << "not the name's fault";
  RemoveDirectoryW(documentPath(L"Blocked.bin").c_str());
}

// A title of 98 letters and 𠮷 fills the field's 100 units; the stored title ends before the
// pair instead of in its first half.
TEST_F(DocumentDialogsTest, ATitleIsCutBetweenCharacters) {
  main.context().state = Ready;
  main.context().run = std::make_unique<TypingRun>();
  main.context().run->addLine(u"あ", u"あ");
  const std::wstring typed = std::wstring(98, L'a') + L"\U00020BB7";
  // Holds because wchar_t has 16 bits on Windows, so 𠮷 takes two units: 98 + 2 = 100.
  ASSERT_EQ(typed.size(), 100u);
  size_t done = test::playSteps([&] { runSaveDocumentDialog(main.window()); },
                                {opened(SaveCaption),
                                 [&] {
                                   SetDlgItemTextW(dialog, IDC_SAVE_TITLE, typed.c_str());
                                   SetDlgItemTextW(dialog, IDC_SAVE_NAME, L"Titled");
                                   test::postClick(dialog, IDC_SAVE_OK);
                                   return true;
                                 },
                                 answerMessage(SaveCaption)});
  EXPECT_EQ(done, 3u);
  const std::string file = test::readFile(documentPath(L"Titled.bin"));
  // Guards the copy below, which reads 200 bytes from byte 8 on.
  ASSERT_GE(file.size(), 360u);
  char16_t title[100] = {};
  std::memcpy(title, file.data() + 8, sizeof title);
  // With a closing zero the field has room for 99 units, and a cut there would keep the first half
  // of the pair. Reading up to the first zero would then give 99 units instead of 98.
  EXPECT_EQ(std::u16string(title), std::u16string(98, u'a'));
}

} // namespace
} // namespace mirabo
