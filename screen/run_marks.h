#pragma once
// What the screens show of replays and ghosts: the replayed run in place of the typed one, the
// ghost's marker and a replayed miss in the guide band, and the keys of the Result screen.
#include <string>

#include "engine/typing_line.h"
#include "shell/client_context.h"

namespace mirabo {

// The run the typing screen shows: the one played back on the Replay screen, else the user's.
const TypingRun* shownRun(const ClientContext& c);
std::u16string replayStatusText(const ClientContext& c);
// The ghost's triangle while a document is typed, or the mark of a miss the replay just showed.
void paintGuideMarks(const ClientContext& c, const TypingLineView& view);
// "R:再生" and "D:詳細" beside the Result screen's heading.
void paintResultKeys(const ClientContext& c);

} // namespace mirabo
