#include "app/replay_control.h"

#include <memory>
#include <utility>

#include "app/main_window.h"
#include "docs/document.h"
#include "replay/run_detail_dialog.h"
#include "replay/run_log_store_win.h"
#include "resource.h"
#include "settings/app_settings_win.h"
#include "settings/ghost_setting.h"
#include "shell/client_context.h"
#include "shell/file_handle.h"
#include "shell/paths.h"
#include "shell/screen_state.h"

namespace mirabo {
namespace {

constexpr WPARAM EscapeKey = 27;

void repaint(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
}

// The fastest of the document's best three, when it has one.
std::optional<SystemTime> bestTimeOf(const wchar_t* documentName) {
  FileHandle file(CreateFileW(documentPath(documentName).c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  unsigned char head[sizeof(DocumentHeader)] = {};
  DWORD read = 0;
  DocumentHeader header;
  if (!file.valid() || !ReadFile(file.get(), head, sizeof head, &read, nullptr) ||
      !readDocumentHeader(head, read, header) || header.best[0].timestamp.wYear == 0)
    return std::nullopt;
  return header.best[0].timestamp;
}

// historySlot: the history dialog's result, to go back to; -1 from the Result screen.
void startReplay(HWND window, ClientContext& c, RunLog log, int32_t historySlot) {
  c.playback = std::make_unique<ReplayPlayback>(std::move(log), GetTickCount());
  c.playback->returnState = c.state;
  c.playback->backToHistory = historySlot >= 0;
  c.playback->historySlot = historySlot;
  if (c.state == Title) showTitleButtons(window, false);
  // The menu as while typing: nothing may replace the run or the history under the replay.
  setScreenState(window, Typing, c);
  c.state = Replay;
  SetTimer(window, ReplayTimerId, ReplayTimerMs, nullptr);
  repaint(window);
}

void leaveReplay(HWND window, ClientContext& c) {
  KillTimer(window, ReplayTimerId);
  const int32_t back = c.playback ? c.playback->returnState : Title;
  const bool toHistory = c.playback && c.playback->backToHistory;
  c.historySlot = toHistory ? c.playback->historySlot : -1;
  c.playback.reset();
  setScreenState(window, back, c);
  if (back == Title) showTitleButtons(window, true);
  if (toHistory) PostMessageW(window, WM_COMMAND, IDM_TYPING_RECORDS, 0);
  repaint(window);
}

} // namespace

void prepareRunExtras(ClientContext& c) {
  c.finishedLog.reset();
  c.ghost.reset();
  if (c.documentName[0] == 0) return;
  const std::optional<SystemTime> best = bestTimeOf(c.documentName);
  if (!best) return;
  if (std::optional<RunLog> log = loadRunLog(*best)) c.ghost = std::make_unique<GhostTrack>(*log);
}

void keepRunLog(ClientContext& c, const SystemTime& now, bool stored) {
  c.ghost.reset();
  if (!stored || !c.run || !c.run->finished) return;
  const std::u16string document(reinterpret_cast<const char16_t*>(c.documentName));
  // A log that cannot be written leaves a result without a log, which is normal.
  saveRunLog(now, runLogImage(*c.run, c.keys->run, now, document));
  pruneRunLogs(c.records);
}

void onResultKey(HWND window, ClientContext& c, WPARAM character) {
  if (!c.run || !c.run->finished) return;
  // The run on the Result screen keeps its lines and the tally its keys until the next run
  // begins: the log is made from them when it is first asked for.
  if (!c.finishedLog)
    c.finishedLog = std::make_unique<RunLog>(runLogOf(*c.run, c.keys->run, {}, u""));
  if (character == 'r' || character == 'R') {
    startReplay(window, c, *c.finishedLog, -1);
  } else if (character == 'd' || character == 'D') {
    runRunDetailDialog(window, *c.finishedLog);
  }
}

void onReplayKey(HWND window, ClientContext& c, WPARAM character) {
  if (character == EscapeKey || !c.playback) {
    leaveReplay(window, c);
    return;
  }
  const int speed = character == '2' ? 2 : character == '4' ? 4 : character == '1' ? 1 : 0;
  // The same key again goes back to real speed.
  if (speed) c.playback->setSpeed(speed == c.playback->speed() ? 1 : speed, GetTickCount());
  repaint(window);
}

void onReplayTimer(HWND window, ClientContext& c) {
  if (!c.playback) return;
  c.playback->advance(GetTickCount());
  repaint(window);
}

LRESULT onReplayRequest(HWND window, ClientContext& c, WPARAM slot) {
  if ((c.state != Title && c.state != Result) || c.preparing || slot >= RecordSlots) return 0;
  const TypingRecord& record = c.records.slots[slot];
  std::optional<RunLog> log;
  if (record.timestamp.wYear != 0) log = loadRunLog(record.timestamp);
  if (!log) {
    MessageBoxW(window, L"この記録の打鍵の記録がないか、壊れているため再生できません。", L"エラー",
                MB_ICONWARNING);
    return 0;
  }
  startReplay(window, c, std::move(*log), static_cast<int32_t>(slot));
  return 0;
}

void showGhostCheck(HWND window, const ClientContext& c) {
  CheckMenuItem(GetMenu(window), IDM_GHOST,
                MF_BYCOMMAND | (racesTheBest(c.settings) ? MF_CHECKED : MF_UNCHECKED));
}

void toggleGhost(HWND window, ClientContext& c) {
  setRacesTheBest(c.settings, !racesTheBest(c.settings));
  showGhostCheck(window, c);
  repaint(window);
  if (!saveAppSettings(c.settings))
    MessageBoxW(window, L"Settings.txt に書き込めないため、この設定は次の起動まで保たれません。",
                L"エラー", MB_ICONWARNING);
}

} // namespace mirabo
