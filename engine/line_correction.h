#pragma once
// A line of an open run given a corrected reading. A line already being typed starts again from
// its first letter with the new guide, and what was typed on it so far stays counted: its
// keystrokes, its misses and its time. A line not yet reached simply reads anew.
#include <cstdint>
#include <string_view>

#include "engine/typing_run.h"

namespace mirabo {

// False, with nothing changed, for a line that is not there or already finished, or a reading
// with nothing to type.
bool correctLineReading(TypingRun& run, int32_t index, std::u16string_view reading);

// Time spent away from the typing (a dialog over it) is not the line's: its start moves on.
void pauseCurrentLine(TypingRun& run, uint32_t milliseconds);

} // namespace mirabo
