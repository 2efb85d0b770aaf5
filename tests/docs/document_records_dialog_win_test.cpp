/*
 * Drives the records dialog over real files in Docs and reads back what its controls show. A test
 * puts its documents there and hands play a list of steps; the first step finds the dialog and
 * keeps its handle in the fixture, which the later steps and helpers read. A step that returns
 * false is not done yet, which is how steps wait for the dialog or for the list to settle.
 * Messages are often posted, so their effect is checked in the step after. The last step closes
 * the dialog.
 */
#include "docs/document_records_dialog.h"

#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/paths.h"
#include "docs/document_records_dialog_ids.h"
#include "records/dialog_script_win.h"
#include "records/record_store.h"

namespace mirabo {
namespace {

using test::Step;

// The dialog is found by this title alone, so it has to match the real one exactly.
constexpr wchar_t Caption[] = L"文書のタイピング記録";

// Gives a result dated 2024/03/<day> 08:04. The third value of the timestamp is the weekday, left
// at 0. The keystrokes are fixed and need not agree with accuracy or misses.
TypingRecord best(double speed, double accuracy, int32_t misses, uint32_t ms, uint16_t day) {
  TypingRecord r{};
  r.timestamp = SystemTime{2024, 3, 0, day, 8, 4, 0, 0};
  r.speed = speed;
  r.accuracy = accuracy;
  r.keystrokes = 120;
  r.misses = misses;
  r.elapsedMs = ms;
  return r;
}

// A document head of 360 bytes and a body of one line.
std::string document(const char16_t* title, std::initializer_list<TypingRecord> bests) {
  // Starting from zeros leaves the title terminated and the unused places of the best three empty.
  std::string bytes(360, '\0');
  // Four UTF-16 units make 8 bytes; the literal's terminator is not copied.
  std::memcpy(bytes.data(), u"MRBO", 8);
  std::memcpy(bytes.data() + 8, title, std::char_traits<char16_t>::length(title) * 2);
  // The best three follow the magic (8 bytes) and the title (200 bytes) and end at 352, so a
  // caller passes at most three results.
  size_t offset = 208;
  for (const TypingRecord& r : bests) {
    std::memcpy(bytes.data() + offset, &r, sizeof r);
    offset += sizeof r;
  }
  bytes[352] = 1;
  // One display text and its reading, each the single unit U+3042, low byte first, and a 0 unit.
  // The length is given because the literal holds zeros, at which a C string would end.
  bytes.append("\x42\x30\0\0\x42\x30\0\0", 8);
  return bytes;
}

class DocumentRecordsDialogTest : public ::testing::Test {
protected:
  // The dialog lists whatever lies in Docs, so files left by an earlier test would spoil the
  // counts and sets. The search also yields "." and "..", which DeleteFileW merely fails to
  // delete.
  void SetUp() override {
    CreateDirectoryW(pathBesideExecutable(L"Docs").c_str(), nullptr);
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(documentPath(L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      DeleteFileW(documentPath(found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }

  void put(const wchar_t* name, const std::string& bytes) {
    test::writeFile(documentPath(name), bytes);
  }

  // Returns how many steps were done; tests compare it with steps.size(), so a step that never
  // came true within the time shows as a smaller number.
  size_t play(std::vector<Step> steps, int timeoutMs = 8000) {
    return test::playSteps([&] { runDocumentRecordsDialog(main.window()); }, std::move(steps),
                           timeoutMs);
  }

  // Belongs before any step that uses dialog, since it is what sets the handle. It returns false
  // until the dialog exists.
  Step opened() {
    return [this] { return (dialog = test::findDialog(Caption)) != nullptr; };
  }

  std::wstring field(int id) const { return test::controlText(dialog, id); }
  // The order of the texts, time, speed, accuracy, misses, date, is also that of EmptyRow.
  std::vector<std::wstring> row(int time, int speed, int accuracy, int misses, int date) const {
    return {field(time), field(speed), field(accuracy), field(misses), field(date)};
  }
  size_t count() const {
    return static_cast<size_t>(SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_GETCOUNT, 0, 0));
  }
  std::vector<std::wstring> listItems() const {
    std::vector<std::wstring> items;
    for (size_t i = 0; i < count(); ++i) {
      wchar_t text[512] = {};
      // CB_GETLBTEXT is told no buffer size, so the buffer must hold the longest entry: a title of
      // 100 units, a file name of 255 and the " ()" around it make 358.
      SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }
  // CB_SETCURSEL does not notify the dialog, so the notice a user's choice would cause is posted
  // by hand. As it is posted, the fields show the new document only in a later step.
  void select(int index) {
    SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_SETCURSEL, index, 0);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_DOCREC_LIST, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_DOCREC_LIST)));
  }

  test::CTestMainWindow main;
  HWND dialog = nullptr;
};

// What a place without a result shows, and also all three places when no document is chosen.
const std::vector<std::wstring> EmptyRow = {L"--:--.---", L"---", L"---.-%", L"---",
                                            L"----/--/-- --:--"};

TEST_F(DocumentRecordsDialogTest, ListsDocumentsAndShowsFilledAndEmptyRows) {
  // The figures are cut, not rounded: 245.9 shows as 245 and 0.9876 as 98.7%. 83456 ms are 1
  // minute and 23.456 seconds.
  put(L"Doc1.bin", document(u"文書 #1", {best(245.9, 0.9876, 3, 83456, 5)}));
  put(L"Doc2.bin", document(u"二番", {best(300, 1.0, 0, 6000000, 6), best(250, 0.5, 7, 5, 7),
                                      best(100, 0.99999, 1, 59999, 8)}));
  put(L"Note.bin", std::string(400, 'x')); // no magic: left out
  put(L"Short.bin", "MRBO");               // too short for a head: left out
  std::vector<Step> steps = {
      opened(),
      [&] {
        // Compared as a set because the file system decides the order; for the same reason the
        // steps below look up which index holds which document.
        std::vector<std::wstring> items = listItems();
        EXPECT_EQ(std::set<std::wstring>(items.begin(), items.end()),
                  (std::set<std::wstring>{L"文書 #1 (Doc1.bin)", L"二番 (Doc2.bin)"}));
        // The dialog opens with its first entry already chosen.
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(test::controlText(dialog, IDC_DOCREC_LIST), items[0]) << "the chosen entry";
        int first = items[0] == L"文書 #1 (Doc1.bin)" ? 0 : 1;
        select(first);
        return true;
      },
      [&] {
        EXPECT_EQ(
            row(IDC_DOCREC_TIME_1, IDC_DOCREC_SPEED_1, IDC_DOCREC_ACCURACY_1, IDC_DOCREC_MISSES_1,
                IDC_DOCREC_DATE_1),
            (std::vector<std::wstring>{L"01:23.456", L"245", L"98.7%", L"3", L"2024/03/05 08:04"}));
        EXPECT_EQ(row(IDC_DOCREC_TIME_2, IDC_DOCREC_SPEED_2, IDC_DOCREC_ACCURACY_2,
                      IDC_DOCREC_MISSES_2, IDC_DOCREC_DATE_2),
                  EmptyRow);
        EXPECT_EQ(row(IDC_DOCREC_TIME_3, IDC_DOCREC_SPEED_3, IDC_DOCREC_ACCURACY_3,
                      IDC_DOCREC_MISSES_3, IDC_DOCREC_DATE_3),
                  EmptyRow);
        select(listItems()[0] == L"二番 (Doc2.bin)" ? 0 : 1);
        return true;
      },
      [&] {
        // 6000000 ms are 100 minutes: the minutes grow to three digits and do not turn into hours.
        EXPECT_EQ(row(IDC_DOCREC_TIME_1, IDC_DOCREC_SPEED_1, IDC_DOCREC_ACCURACY_1,
                      IDC_DOCREC_MISSES_1, IDC_DOCREC_DATE_1),
                  (std::vector<std::wstring>{L"100:00.000", L"300", L"100.0%", L"0",
                                             L"2024/03/06 08:04"}));
        EXPECT_EQ(
            row(IDC_DOCREC_TIME_2, IDC_DOCREC_SPEED_2, IDC_DOCREC_ACCURACY_2, IDC_DOCREC_MISSES_2,
                IDC_DOCREC_DATE_2),
            (std::vector<std::wstring>{L"00:00.005", L"250", L"50.0%", L"7", L"2024/03/07 08:04"}));
        // 0.99999 stays at 99.9%, for 100.0% would claim a run without misses, and 59999 ms stays
        // under the minute.
        EXPECT_EQ(
            row(IDC_DOCREC_TIME_3, IDC_DOCREC_SPEED_3, IDC_DOCREC_ACCURACY_3, IDC_DOCREC_MISSES_3,
                IDC_DOCREC_DATE_3),
            (std::vector<std::wstring>{L"00:59.999", L"100", L"99.9%", L"1", L"2024/03/08 08:04"}));
        test::postKey(dialog, VK_ESCAPE); // closes the dialog as 閉じる does
        return true;
      }};
  EXPECT_EQ(play(steps), steps.size());
  EXPECT_FALSE(test::findDialog(Caption));
}

// With many documents the dialog stands at once with the first one shown, and the list soon
// holds every document and nothing else (files without the magic among them are left out while
// the dialog stands), in the order the file system gives them.
TEST_F(DocumentRecordsDialogTest, ManyDocumentsAreAllListedWhileTheDialogStands) {
  // 3000 documents and, at every 300th, a stray: 10 strays spread through the list, so leaving
  // them out touches its whole length.
  constexpr int Count = 3000;
  for (int n = 1; n <= Count; ++n) {
    const std::wstring name = L"Doc" + std::to_wstring(n) + L".bin";
    put(name.c_str(), document(u"題", {best(100 + n, 0.9, 1, 60000, 5)}));
    if (n % 300 == 0) put((L"Stray" + std::to_wstring(n) + L".bin").c_str(), std::string(400, 'x'));
  }
  // The same kind of search gives the expected order, so the test holds whatever order the file
  // system uses.
  std::vector<std::wstring> expected;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(documentPath(L"*.bin").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    if (wcsncmp(found.cFileName, L"Stray", 5) != 0)
      expected.push_back(L"題 (" + std::wstring(found.cFileName) + L")");
  } while (FindNextFileW(search, &found));
  FindClose(search);
  size_t listedAtFirst = 0;
  std::wstring firstSpeed;
  std::vector<std::wstring> items;
  std::vector<Step> steps = {opened(),
                             [&] {
                               // Read in the step right after the dialog is found, to catch what
                               // it shows before the rest is listed.
                               listedAtFirst = count();
                               firstSpeed = field(IDC_DOCREC_SPEED_1);
                               return true;
                             },
                             [&] {
                               // Waits for the exact count, as the list both gains documents and
                               // loses strays while the dialog stands.
                               if (count() != expected.size()) return false;
                               items = listItems();
                               PostMessageW(dialog, WM_CLOSE, 0, 0);
                               return true;
                             }};
  EXPECT_EQ(play(steps, 30000), steps.size());
  EXPECT_GT(listedAtFirst, 0u);
  // The speeds run from 101 to 3100, so the empty text can only mean that no document was shown.
  EXPECT_NE(firstSpeed, L"---") << "the first document is shown at once";
  EXPECT_EQ(items, expected);
}

// A file without the magic that the user chooses before the list has left it out shows the
// empty texts; once left out, the document now in its place is chosen and shown.
TEST_F(DocumentRecordsDialogTest, ChosenStrayGivesWayToTheNextDocument) {
  // Document n has the speed n, so the speed field tells which document is shown. Every 100th
  // number adds a stray, 20 in all.
  constexpr int Count = 2000;
  for (int n = 1; n <= Count; ++n) {
    put((L"Doc" + std::to_wstring(n) + L".bin").c_str(),
        document(u"題", {best(n, 0.9, 1, 60000, 5)}));
    if (n % 100 == 0) put((L"Stray" + std::to_wstring(n) + L".bin").c_str(), std::string(400, 'x'));
  }
  size_t stray = 0;
  std::wstring strayName;
  std::vector<Step> steps = {
      [&] {
        // Finding the dialog and choosing the stray share one step; a separate opened() would give
        // the dialog time to leave the strays out first.
        if ((dialog = test::findDialog(Caption)) == nullptr) return false;
        // The last stray still listed: every one before it goes first, so the choice moves.
        const std::vector<std::wstring> items = listItems();
        // A stray has no title, so its entry begins with the space before the bracket; " (Stray"
        // is 7 units. The loop runs on after a hit, so the last one stays.
        for (size_t i = 0; i < items.size(); ++i)
          if (items[i].compare(0, 7, L" (Stray") == 0) stray = i, strayName = items[i];
        // EXPECT and not ASSERT, because ASSERT returns without a value and a step must return
        // bool.
        EXPECT_FALSE(strayName.empty()) << "every stray was left out before the dialog answered";
        select(static_cast<int>(stray));
        return true;
      },
      [&] {
        EXPECT_EQ(field(IDC_DOCREC_SPEED_1), L"---") << strayName;
        return true;
      },
      [&] {
        // Only when exactly the 2000 documents remain is the chosen stray gone as well.
        if (count() != static_cast<size_t>(Count)) return false;
        const LRESULT chosen = SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_GETCURSEL, 0, 0);
        EXPECT_GE(chosen, 0);
        const std::wstring text = test::controlText(dialog, IDC_DOCREC_LIST);
        // "題 (Doc<n>.bin)" shows the speed n.
        const size_t number = text.find(L"(Doc");
        EXPECT_NE(number, std::wstring::npos) << text;
        if (number != std::wstring::npos) {
          // Skips the 4 units of "(Doc"; _wtoi then stops at the dot, so "題 (Doc17.bin)" gives 17,
          // the speed expected.
          EXPECT_EQ(field(IDC_DOCREC_SPEED_1), std::to_wstring(_wtoi(text.c_str() + number + 4)));
        }
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return true;
      }};
  EXPECT_EQ(play(steps, 30000), steps.size());
}

// A typed character chooses the next document whose entry begins with it, in either case, from
// the top again after the last; one that begins none changes nothing.
TEST_F(DocumentRecordsDialogTest, TypedCharacterChoosesTheNextEntryBeginningWithIt) {
  // The titles mix cases, and the empty one gives the entry " (Doc5.bin)", which a typed space
  // should find. The speed is 10 + i for file number i + 1, so always 9 more than the file's
  // number.
  const std::vector<std::pair<const wchar_t*, const char16_t*>> documents = {
      {L"Doc1.bin", u"Alpha"}, {L"Doc2.bin", u"apple"}, {L"Doc3.bin", u"Beta"},
      {L"Doc4.bin", u"文書"},  {L"Doc5.bin", u""},      {L"Doc6.bin", u"avocado"}};
  for (size_t i = 0; i < documents.size(); ++i)
    put(documents[i].first,
        document(documents[i].second, {best(double(10 + i), 0.9, 1, 60000, 5)}));
  // With the files listed by number the choice moves from Alpha to apple, avocado, round to Alpha,
  // stays there on 'z', then goes to Beta, 文書 and the entry with no title.
  const std::vector<wchar_t> typed = {L'a', L'A', L'a', L'z', L'b', L'文', L' '};
  std::vector<std::wstring> items;
  // Starts at 0 because the dialog opens with its first entry chosen.
  size_t next = 0;
  std::vector<Step> steps = {opened(), [&] {
                               items = listItems();
                               return true;
                             }};
  // The entry a typed character should choose, from the one chosen before.
  auto following = [&](size_t from, wchar_t letter) {
    // The last step comes back to the starting row itself, so a sole matching entry stays chosen;
    // the remainder carries the search past the end to the top.
    for (size_t step = 1; step <= items.size(); ++step) {
      const size_t row = (from + step) % items.size();
      if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, items[row].c_str(), 1, &letter, 1) ==
          CSTR_EQUAL)
        return row;
    }
    return from;
  };
  // Two steps for each letter: one posts the key, the next checks its effect, after the dialog has
  // had its turn.
  for (wchar_t letter : typed) {
    // The letter is copied since the loop variable is gone when the step runs. The rest is taken
    // by reference, as items is filled only while the steps play.
    steps.push_back([&, letter] {
      next = following(next, letter);
      PostMessageW(GetDlgItem(dialog, IDC_DOCREC_LIST), WM_CHAR, letter, 1);
      return true;
    });
    steps.push_back([&, letter] {
      EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_GETCURSEL, 0, 0),
                static_cast<LRESULT>(next))
          << "typed " << static_cast<int>(letter);
      const size_t file = items[next].find(L"(Doc");
      EXPECT_EQ(field(IDC_DOCREC_SPEED_1),
                std::to_wstring(9 + _wtoi(items[next].c_str() + file + 4)))
          << items[next];
      return true;
    });
  }
  steps.push_back([&] {
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    return true;
  });
  EXPECT_EQ(play(steps), steps.size());
}

TEST_F(DocumentRecordsDialogTest, LockedDocumentHidesNoOther) {
  // Documents without any result, so whichever is shown first must give empty rows.
  put(L"Doc1.bin", document(u"一", {}));
  put(L"Doc2.bin", document(u"二", {}));
  put(L"Doc3.bin", document(u"三", {}));
  // Held open without sharing, as another program might hold it.
  HANDLE locked = CreateFileW(documentPath(L"Doc2.bin").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  std::vector<std::wstring> items;
  std::vector<Step> steps = {opened(), [&] {
                               items = listItems();
                               EXPECT_EQ(row(IDC_DOCREC_TIME_1, IDC_DOCREC_SPEED_1,
                                             IDC_DOCREC_ACCURACY_1, IDC_DOCREC_MISSES_1,
                                             IDC_DOCREC_DATE_1),
                                         EmptyRow);
                               PostMessageW(dialog, WM_CLOSE, 0, 0);
                               return true;
                             }};
  EXPECT_EQ(play(steps), steps.size());
  // Released only after the dialog has closed, so the file stays locked during the whole listing;
  // the next SetUp can then delete it.
  CloseHandle(locked);
  EXPECT_EQ(std::set<std::wstring>(items.begin(), items.end()),
            (std::set<std::wstring>{L"一 (Doc1.bin)", L"三 (Doc3.bin)"}));
}

TEST_F(DocumentRecordsDialogTest, NoDocumentsLeaveAnEmptyList) {
  std::vector<Step> steps = {opened(),
                             [&] {
                               EXPECT_TRUE(listItems().empty());
                               EXPECT_EQ(row(IDC_DOCREC_TIME_3, IDC_DOCREC_SPEED_3,
                                             IDC_DOCREC_ACCURACY_3, IDC_DOCREC_MISSES_3,
                                             IDC_DOCREC_DATE_3),
                                         EmptyRow);
                               // Nothing can be chosen in an empty list, yet the notice still
                               // arrives: the dialog has to cope with a change that leaves no
                               // entry chosen.
                               select(0);
                               return true;
                             },
                             [&] {
                               EXPECT_EQ(field(IDC_DOCREC_SPEED_1), L"---");
                               PostMessageW(dialog, WM_CLOSE, 0, 0);
                               return true;
                             }};
  EXPECT_EQ(play(steps), steps.size());
}

} // namespace
} // namespace mirabo
