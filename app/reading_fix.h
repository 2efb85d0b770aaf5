#pragma once
// Correcting a reading where the user sees it: the correction dialog over the Ready or typing
// screen, and the marks on the words whose reading is in doubt.
#include <windows.h>

#include "shell/client_context.h"

namespace mirabo {

// Opens the dialog for the current line (Ready and typing screens only). The clock stands still
// while it is open; a confirmed correction goes into UserReadings.txt, the current line and the
// rest of the run, and the document the run came from.
void fixCurrentReading(HWND mainWindow, ClientContext& context);

// Finds the doubtful words of the line on screen when that line has changed.
void refreshDoubtfulWords(ClientContext& context);

} // namespace mirabo
