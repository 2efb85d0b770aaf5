#pragma once
// The application record: one per main window, attached to it as the property
// "MiraboClient_Prop". Every dialog finds it through its owner.
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/typing_run.h"
#include "records/key_stats_file.h"
#include "records/record_store.h"
#include "records/stats.h"
#include "replay/ghost_track.h"
#include "replay/replay_playback.h"
#include "settings/app_settings.h"

namespace mirabo {

class CDropTarget;

// Replay: a logged run played back on the typing screen; the menu stays as while typing.
enum ScreenState : int32_t { Title = 0, Ready = 1, Typing = 2, Result = 3, Replay = 4 };

inline constexpr wchar_t ContextProperty[] = L"MiraboClient_Prop";

struct ClientContext {
  int32_t state = Title;
  HDC backDc = nullptr;
  HBITMAP backBitmap = nullptr;
  HDC titleDc = nullptr;
  HBITMAP titleBitmap = nullptr;
  HDC bandDc = nullptr;
  HBITMAP bandBitmap = nullptr;
  HDC resultDc = nullptr;
  HBITMAP resultBitmap = nullptr;
  HDC barDc = nullptr;
  HBITMAP barBitmap = nullptr;
  HDC markedBarDc = nullptr;
  HBITMAP markedBarBitmap = nullptr;
  HFONT font = nullptr;
  // The scale the canvas is built for: the window's DPI (96 at 100 %) and the user's zoom in
  // percent on top of it.
  int32_t dpi = 96;
  int32_t zoomPercent = 100;
  RecordStore records{};
  SkillStats stats{};
  RecordFileState recordFile;
  // The preferences of Settings.txt, read at start-up; whoever changes one saves them.
  AppSettings settings;
  // The spellings the guide shows first, from the settings; given to every new run.
  std::shared_ptr<const GuideSpellings> guideSpellings;
  // The kana a drill trains while the run is one (0 otherwise), and the line its Result shows.
  char16_t drillFocus = 0;
  std::u16string drillNote;
  // The weak-key totals beside the history, and the tally of the run being typed.
  std::unique_ptr<KeyRecords> keys = std::make_unique<KeyRecords>();
  std::unique_ptr<TypingRun> run;
  // The log of the run on the Result screen (stored or not), the run played back on the Replay
  // screen, and the best run of the document being typed, raced as a ghost.
  std::unique_ptr<RunLog> finishedLog;
  std::unique_ptr<ReplayPlayback> playback;
  std::unique_ptr<GhostTrack> ghost;
  // The history dialog, opened again after a replay it asked for, shows this slot; -1 otherwise.
  int32_t historySlot = -1;
  CDropTarget* dropTarget = nullptr; // owns one COM reference
  DWORD typingStartTick = 0;
  wchar_t documentName[MAX_PATH] = {};
  // Set while the preparation dialog runs: start keys and drops are ignored meanwhile, since a
  // nested preparation would free the run that the running one is filling.
  bool preparing = false;
  // Words of the current line whose reading may be wrong, as spans of its display text, and the
  // text they were found in: the sentence band marks them only while it shows that text.
  std::vector<std::pair<uint32_t, uint32_t>> doubtfulWords;
  std::u16string doubtfulText;
  bool doubtfulStale = true; // find them again (the user's readings changed)
};

// The record of a main window (or of the owner of a dialog); null when there is none.
inline ClientContext* contextOf(HWND window) {
  return static_cast<ClientContext*>(GetPropW(window, ContextProperty));
}
inline ClientContext* contextOfOwner(HWND dialog) {
  HWND owner = GetParent(dialog);
  return owner ? contextOf(owner) : nullptr;
}

} // namespace mirabo
