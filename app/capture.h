#pragma once
// The start key: makes the foreground program copy its selection and prepares the copied text.
#include <windows.h>

namespace mirabo {

void captureSelection(HWND mainWindow);

// The clipboard command: prepares the text on the clipboard as a drop does (text copied in any
// program, the desktop's own included). Nothing happens when the clipboard holds no text.
void prepareClipboardText(HWND mainWindow);

// A zero-filled, NUL-terminated copy (GMEM_FIXED, free with GlobalFree) of the UTF-16 text in
// another program's block: it ends at the first NUL or at the end of the block, whichever
// comes first, since clipboard and dropped data need not be terminated. Null when the block
// cannot be locked or the copy cannot be allocated.
HGLOBAL copyTextBlock(HGLOBAL block);

} // namespace mirabo
