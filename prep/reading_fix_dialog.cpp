/*
 * Lets the user replace the reading of one part of a sentence and hands the result back in the
 * request. WM_INITDIALOG attaches a FixState to the window; every later message finds it there,
 * and WM_DESTROY frees it. A list row or a selection in the sentence sets the target and the
 * reading shown for it, and both refill the reading box. OK checks the typed reading against the
 * current target, then either explains the refusal and stays open or writes the request and
 * closes.
 */
#include "prep/reading_fix_dialog.h"

#include <commctrl.h>

#include <string>

#include "engine/kana_romaji_table.h"
#include "prep/reading_fix_dialog_ids.h"
#include "prep/user_reading_edit.h"
#include "resource.h"

namespace mirabo {
namespace {

constexpr wchar_t RefusalCaption[] = L"エラー";

// A half-open range of UTF-16 units in the sentence: {2, 5} covers units 2, 3 and 4. The default
// is empty, which stands for no choice.
struct Span {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  bool empty() const { return begin >= end; }
};

// The dialog's state, kept as its window data from WM_INITDIALOG on.
struct FixState {
  // Borrowed from the caller of runReadingFixDialog, which waits until the dialog has closed.
  ReadingFixRequest* request = nullptr;
  Span target;
  std::u16string shownReading; // the reading the chosen part has now (empty when unknown)
  // While set, onNotify ignores list changes, so selectRow does not set off chooseWord.
  bool filling = false;        // list changes made by the dialog itself
};

FixState* stateOf(HWND dialog) {
  return reinterpret_cast<FixState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// wchar_t is 16 bits wide on Windows, so the units can be passed as they are. The pointer is good
// only while text lives unchanged.
const wchar_t* wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

std::u16string controlText(HWND control) {
  // One unit more than the length, for the NUL that GetWindowTextW writes; the resize to the
  // returned count drops it again.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return std::u16string(text.begin(), text.end());
}

// The user's own reading is tested first, so a doubt about the same word is not shown. A word with
// neither gets an empty cell.
std::u16string doubtText(const WordReading& w) {
  if (w.fromUser) return u"あなたの読み";
  if (w.doubt == WordDoubt::Unknown) return u"辞書にない語";
  if (w.doubt == WordDoubt::CloseCall) return u"ほかの読みもありえます";
  return {};
}

// LVM_SETITEMTEXTW takes the row from wParam and reads only the column and the text, so no mask is
// set.
void setCell(HWND list, int row, int column, const std::u16string& text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(wide(text));
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void addColumns(HWND list) {
  const struct {
    const wchar_t* title;
    int width;
  } columns[] = {{L"語", 150}, {L"読み", 190}, {L"", 140}};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(columns[i].title);
    column.cx = columns[i].width;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(&column));
  }
  // The first value is a mask: only the full-row bit is changed and other extended styles stay.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
}

// Row i must stay words[i], because onNotify passes the row number to chooseWord as the word's
// index.
void fillWords(HWND list, const ReadingFixRequest& request) {
  for (size_t i = 0; i < request.words.size(); ++i) {
    const WordReading& w = request.words[i];
    // A copy, because a piece of the sentence view has no NUL at its end and the list needs one.
    const std::u16string surface(request.sentence.substr(w.begin, w.end - w.begin));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(wide(surface));
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    setCell(list, static_cast<int>(i), 1, w.reading);
    setCell(list, static_cast<int>(i), 2, doubtText(w));
  }
}

// The readings offered for the chosen part: the one it has now first, so that ↓ gives the
// likeliest other one.
void fillReadings(HWND dialog, const std::u16string& shown,
                  const std::vector<std::u16string>& alternatives) {
  HWND combo = GetDlgItem(dialog, IDC_FIX_READING);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  if (!shown.empty()) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(shown)));
  for (const std::u16string& a : alternatives)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(a)));
  // Selecting the entry gives the arrow keys their starting point; with no known reading the box
  // is left blank for typing.
  if (!shown.empty()) SendMessageW(combo, CB_SETCURSEL, 0, 0);
  SetWindowTextW(combo, wide(shown));
}

void showTarget(HWND dialog, const FixState& s) {
  const std::u16string surface(
      s.request->sentence.substr(s.target.begin, s.target.end - s.target.begin));
  const std::u16string text =
      s.target.empty() ? u"直す語：（選ばれていません）" : u"直す語：" + surface;
  SetDlgItemTextW(dialog, IDC_FIX_TARGET, wide(text));
}

// The bounds check also stops a row of -1 from a notification, which becomes a huge index once
// cast to size_t.
void chooseWord(HWND dialog, FixState& s, size_t index) {
  if (index >= s.request->words.size()) return;
  const WordReading& w = s.request->words[index];
  s.target = {w.begin, w.end};
  s.shownReading = w.reading;
  showTarget(dialog, s);
  fillReadings(dialog, w.reading, w.alternatives);
}

// Moves only the highlight; the caller sets the target itself. A negative row leaves nothing
// selected.
void selectRow(HWND dialog, FixState& s, int row) {
  HWND list = GetDlgItem(dialog, IDC_FIX_WORDS);
  s.filling = true;
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = 0;
  // An item index of -1 applies the change to all rows, so the old selection goes before a new one
  // is made.
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  if (row >= 0) {
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  }
  s.filling = false;
}

// The reading a part has now when it starts and ends on word edges: its words' readings one
// after the other; empty otherwise.
std::u16string readingOfSpan(const std::vector<WordReading>& words, Span span) {
  // With words at 0-2, 2-3 and 3-5, the span 0-3 gives the first two readings joined. The span 0-4
  // gives nothing, as the third word ends at 5, and 1-3 gives nothing, as no word begins at 1.
  std::u16string reading;
  bool started = false;
  for (const WordReading& w : words) {
    if (w.begin == span.begin) started = true;
    if (!started || w.begin < span.begin) continue;
    if (w.end > span.end) return {};
    reading += w.reading;
    if (w.end == span.end) return reading;
  }
  return {};
}

// A part the user selected in the sentence: the word with exactly that span if there is one;
// otherwise the part itself, read as the words it covers when it lies on their edges.
void chooseSpan(HWND dialog, FixState& s, Span span) {
  const auto& words = s.request->words;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].begin == span.begin && words[i].end == span.end) {
      // The row change is kept from onNotify, so chooseWord has to be called here as well.
      selectRow(dialog, s, static_cast<int>(i));
      chooseWord(dialog, s, i);
      return;
    }
  }
  selectRow(dialog, s, -1);
  s.target = span;
  s.shownReading = readingOfSpan(words, span);
  showTarget(dialog, s);
  // The shown reading is left out because fillReadings already puts it first. An unset
  // readingsOfPart must be tested for, since calling an empty std::function throws.
  std::vector<std::u16string> offered;
  if (s.request->readingsOfPart)
    for (std::u16string& r :
         s.request->readingsOfPart(s.request->sentence.substr(span.begin, span.end - span.begin)))
      if (r != s.shownReading) offered.push_back(std::move(r));
  fillReadings(dialog, s.shownReading, offered);
}

void takeSentenceSelection(HWND dialog, FixState& s) {
  DWORD first = 0;
  DWORD last = 0;
  SendDlgItemMessageW(dialog, IDC_FIX_SENTENCE, EM_GETSEL, reinterpret_cast<WPARAM>(&first),
                      reinterpret_cast<LPARAM>(&last));
  // A bare caret has first equal to last and keeps the word chosen so far.
  if (first >= last || last > s.request->sentence.size()) return;
  // Choosing the same part again would refill the box and wipe out a reading the user has typed.
  if (first == s.target.begin && last == s.target.end) return;
  chooseSpan(dialog, s, {first, last});
}

std::u16string_view refusalText(UserReadingCheck check) {
  switch (check) {
  case UserReadingCheck::NoWord:
    return u"読みを直す語を、一覧から選ぶか文の中で選択してください。"
           u"ひらがな1字や記号だけの読みは直せません。";
  case UserReadingCheck::WordHasSpace:
    return u"空白を含む部分の読みは直せません。";
  case UserReadingCheck::CommentMark:
    return u"「#」で始まる部分の読みは直せません。";
  case UserReadingCheck::NotKana:
    return u"読みはひらがなかカタカナで入力してください。";
  case UserReadingCheck::NotTypable:
    return u"この読みには、ローマ字で入力できない文字があります。";
  default:
    return {};
  }
}

// WM_NEXTDLGCTL moves the focus and keeps the default button's look right, which a plain SetFocus
// does not. The whole text is then selected, so typing replaces it.
void focusReading(HWND dialog) {
  HWND combo = GetDlgItem(dialog, IDC_FIX_READING);
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
  SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void onOk(HWND dialog, FixState& s) {
  // Enter pressed in the sentence box leaves the focus there, so no EN_KILLFOCUS has delivered the
  // selection yet.
  if (GetFocus() == GetDlgItem(dialog, IDC_FIX_SENTENCE)) takeSentenceSelection(dialog, s);
  ReadingFixRequest& r = *s.request;
  const std::u16string surface(r.sentence.substr(s.target.begin, s.target.end - s.target.begin));
  const std::u16string typed = controlText(GetDlgItem(dialog, IDC_FIX_READING));
  std::u16string hiragana;
  const UserReadingCheck check = checkUserReading(surface, typed, programRomajiTable(), hiragana);
  if (check != UserReadingCheck::Accepted) {
    const std::u16string text(refusalText(check));
    MessageBoxW(dialog, wide(text), RefusalCaption, MB_ICONWARNING);
    focusReading(dialog);
    return;
  }
  // The comparison uses the checked hiragana: with かな shown, typing カナ gives かな and counts as no
  // correction. An unknown reading is empty, so an accepted one differs from it.
  r.corrected = hiragana != s.shownReading;
  r.surface = surface;
  r.reading = hiragana;
  EndDialog(dialog, IDOK);
}

INT_PTR onInitDialog(HWND dialog, ReadingFixRequest& request) {
  auto* s = new FixState{};
  s->request = &request;
  // Stored before the controls are filled, because they can send messages back to fixDialogProc
  // while that happens.
  SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
  const std::u16string sentence(request.sentence);
  SetDlgItemTextW(dialog, IDC_FIX_SENTENCE, wide(sentence));
  HWND list = GetDlgItem(dialog, IDC_FIX_WORDS);
  addColumns(list);
  fillWords(list, request);
  if (request.words.empty()) {
    // Nothing listed: the part to correct is chosen in the sentence.
    showTarget(dialog, *s);
    SendMessageW(dialog, WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_FIX_SENTENCE)), TRUE);
    // FALSE keeps the focus set above; TRUE would let Windows move it to the default control.
    return FALSE;
  }
  const size_t first = firstDoubtfulWord(request.words);
  selectRow(dialog, *s, static_cast<int>(first));
  chooseWord(dialog, *s, first);
  focusReading(dialog);
  return FALSE; // the focus is set
}

void onNotify(HWND dialog, FixState& s, const NMHDR& header) {
  // Moving between rows reports a deselection and a selection; only a row that becomes selected
  // counts.
  if (header.idFrom != IDC_FIX_WORDS || header.code != LVN_ITEMCHANGED || s.filling) return;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED))
    chooseWord(dialog, s, static_cast<size_t>(change.iItem));
}

void onCommand(HWND dialog, FixState& s, WPARAM wParam) {
  switch (LOWORD(wParam)) {
  case IDOK:
    onOk(dialog, s);
    return;
  case IDCANCEL:
    EndDialog(dialog, IDCANCEL);
    return;
  case IDC_FIX_SENTENCE:
    // Taken when the focus leaves the box, so a selection still being dragged or extended does not
    // refill the readings.
    if (HIWORD(wParam) == EN_KILLFOCUS) takeSentenceSelection(dialog, s);
    return;
  default:
    return;
  }
}

INT_PTR CALLBACK fixDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG)
    return onInitDialog(dialog, *reinterpret_cast<ReadingFixRequest*>(lParam));
  FixState* s = stateOf(dialog);
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, and others after WM_DESTROY, when no
  // state is attached.
  if (!s) return FALSE;
  switch (message) {
  case WM_COMMAND:
    onCommand(dialog, *s, wParam);
    return TRUE;
  case WM_NOTIFY:
    onNotify(dialog, *s, *reinterpret_cast<const NMHDR*>(lParam));
    return TRUE;
  case WM_DESTROY:
    // Cleared before the delete, so a message that follows finds no state instead of a freed one.
    SetWindowLongPtrW(dialog, DWLP_USER, 0);
    delete s;
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

void runReadingFixDialog(HWND owner, ReadingFixRequest& request) {
  // Reset first, so that cancelling, or a dialog that could not be created, reads as no
  // correction.
  request.corrected = false;
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_READING_FIX), owner,
                  fixDialogProc, reinterpret_cast<LPARAM>(&request));
}

} // namespace mirabo
