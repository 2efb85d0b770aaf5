#pragma once
// The spellings learned from a stored run, kept in Settings.txt and shown by the next runs when
// the guide follows the user's own spellings.
#include "shell/client_context.h"

namespace mirabo {

void learnGuideSpellings(ClientContext& context, const TypingRun& run);

} // namespace mirabo
