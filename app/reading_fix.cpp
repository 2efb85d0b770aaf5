/*
 * Lets the user correct the reading of a word on the current line and finds the words there to be
 * marked as doubtful. A correction passes through in a fixed order: the clock stops, the dialog
 * fills a request, the word is saved, the run's lines are read anew, and the lines that changed
 * are handed on to the document. The clock resumes only after all of that. Both entry points share
 * the doubtful-word fields of the context: a correction marks them stale, and the next refresh
 * rebuilds them.
 */
#include "app/reading_fix.h"

#include <string>
#include <vector>

#include "app/main_window.h"
#include "docs/document_correction_win.h"
#include "engine/line_correction.h"
#include "prep/reading_fix_dialog.h"
#include "prep/reading_service_win.h"
#include "prep/user_readings.h"

namespace mirabo {
namespace {

constexpr wchar_t Caption[] = L"読みの修正";

// The null check on the line lets both public functions dereference lineAt(current) without
// testing it again.
bool showsALine(const ClientContext& c) {
  return (c.state == Ready || c.state == Typing) && c.run &&
         c.run->lineAt(c.run->current) != nullptr;
}

// The dialog's time is not typing time: the screen's clock stops ticking while it is open, and
// the clock and the line's start then move on by it.
void stopClock(HWND window, const ClientContext& c) {
  if (c.state == Typing) KillTimer(window, TypingTimerId);
}

// In Ready no timer was stopped and no start needs moving, so only Typing gets past the first
// test.
void resumeClock(HWND window, ClientContext& c, DWORD pausedMs) {
  if (c.state != Typing || !c.run) return;
  // With a start of 10000, a dialog opened at 14000 and all done at 19000, the start becomes
  // 15000: the elapsed time is still 4000 ms.
  c.typingStartTick += pausedMs;
  pauseCurrentLine(*c.run, pausedMs);
  SetTimer(window, TypingTimerId, TypingTimerMs, nullptr);
}

void sayFileNotWritten(HWND window, UserReadingSave save) {
  const wchar_t* text = save == UserReadingSave::TooLarge
                            ? L"UserReadings.txt が大きすぎるため、書き込みませんでした。\r\n"
                              L"この修正は、今回の練習の間だけ使われます。"
                            : L"UserReadings.txt に書き込めませんでした。\r\n"
                              L"この修正は、今回の練習の間だけ使われます。";
  MessageBoxW(window, text, Caption, MB_ICONWARNING);
}

// Owns its strings, so the list stays valid after the run's lines have been altered.
struct ChangedLine {
  uint32_t index;
  std::u16string displayText;
  std::u16string reading;
};

// The current line and every later one holding the word read anew, the correction first, then
// the user's other words and the reading service, as a new preparation would read them. The
// keys already typed on the current line no longer tell their kana.
std::vector<ChangedLine> correctRun(TypingRun& run, KeyTally& keys, const std::u16string& surface,
                                    const std::u16string& reading) {
  // Declared before corrected, which is given its service, and so destroyed after it.
  PreparationReadings readings;
  UserReadings correction;
  // The word comes from the request and not from the file, so it takes effect even when the file
  // could not be written.
  correction.words.push_back({surface, reading});
  CorrectedReadings corrected(std::move(correction), readings.service());
  std::vector<ChangedLine> changed;
  for (int32_t i = run.current; i < run.lineCount(); ++i) {
    const TypingLine& line = *run.lineAt(i);
    if (line.finished) continue;
    // The current line is read again even if a plain search does not find the surface in it; later
    // lines need a match.
    if (i != run.current && line.displayText().find(surface) == std::u16string_view::npos) continue;
    const std::u16string display(line.displayText());
    std::u16string newReading;
    if (!corrected.readingOf(display, newReading) || newReading == line.reading()) continue;
    // Only lines the run has accepted reach the list, which keeps the document in step with the
    // run.
    if (!correctLineReading(run, i, newReading)) continue;
    if (i == run.current) keys.lineReadAgain(i);
    changed.push_back({static_cast<uint32_t>(i), display, std::move(newReading)});
  }
  return changed;
}

void correctDocument(HWND window, const ClientContext& c, const std::vector<ChangedLine>& changed) {
  if (c.documentName[0] == 0 || changed.empty()) return;
  std::vector<LineReadingChange> changes;
  for (const ChangedLine& line : changed)
    changes.push_back({line.index, line.displayText, line.reading});
  if (!correctDocumentFile(c.documentName, changes))
    MessageBoxW(window, L"文書の読みを直せませんでした。\r\n文書はそのままです。", Caption,
                MB_ICONWARNING);
}

void applyCorrection(HWND window, ClientContext& c, const ReadingFixRequest& request) {
  const UserReadingSave save = saveUserReading(request.surface, request.reading);
  if (save != UserReadingSave::Saved) sayFileNotWritten(window, save);
  // The argument is evaluated first: the run is corrected even when there is no document to
  // change.
  correctDocument(window, c, correctRun(*c.run, c.keys->run, request.surface, request.reading));
}

} // namespace

void fixCurrentReading(HWND mainWindow, ClientContext& c) {
  if (!showsALine(c)) return;
  // Taken before the words are looked up, and compared only after the correction is applied, so
  // that lookups, file writing and message boxes are not counted as typing time either. The
  // unsigned difference stays right when the tick count wraps.
  const DWORD pausedAt = GetTickCount();
  const std::u16string sentence(c.run->lineAt(c.run->current)->displayText());
  ReadingFixRequest request;
  request.sentence = sentence;
  request.words = wordsOfSentence(sentence);
  request.readingsOfPart = readingsOfPart;
  stopClock(mainWindow, c);
  runReadingFixDialog(mainWindow, request);
  if (request.corrected) applyCorrection(mainWindow, c, request);
  resumeClock(mainWindow, c, GetTickCount() - pausedAt);
  // A new reading leaves the display text as it was, so comparing texts would not notice it; the
  // flag forces the lookup, after a cancelled dialog too.
  c.doubtfulStale = true;
  InvalidateRect(mainWindow, nullptr, TRUE);
}

void refreshDoubtfulWords(ClientContext& c) {
  if (!showsALine(c)) {
    c.doubtfulWords.clear();
    c.doubtfulText.clear();
    return;
  }
  const std::u16string_view text = c.run->lineAt(c.run->current)->displayText();
  // Called again for the same text, this returns before the costlier split into words.
  if (!c.doubtfulStale && text == c.doubtfulText) return;
  c.doubtfulStale = false;
  c.doubtfulText.assign(text);
  c.doubtfulWords.clear();
  for (const WordReading& w : wordsOfSentence(text))
    if (w.doubt != WordDoubt::None && !w.fromUser) c.doubtfulWords.emplace_back(w.begin, w.end);
}

} // namespace mirabo
