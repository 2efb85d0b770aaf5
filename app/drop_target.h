#pragma once
// The main window's OLE drop target: keeps a copy of dropped Unicode text and sends
// WM_APP_TEXTDROPPED to the window.
#include <windows.h>

#include <ole2.h>

namespace mirabo {

class CDropTarget;

// A new drop target with one reference (the window's), bound to window.
CDropTarget* createDropTarget(HWND window);
// The window's final release: destroys the object and its dropped text.
void releaseDropTarget(CDropTarget* target);
IDropTarget* asDropTarget(CDropTarget* target);
// The most recently dropped text, NUL-terminated; null before the first drop.
const wchar_t* droppedText(const CDropTarget* target);

} // namespace mirabo
