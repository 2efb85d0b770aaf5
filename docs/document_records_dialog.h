#pragma once
// The per-document records dialog (resource 107).
#include <windows.h>

namespace mirabo {

void runDocumentRecordsDialog(HWND mainWindow);

} // namespace mirabo
