#pragma once
// The document save dialog (resource 106) and the document selection dialog (resource 103).
#include <windows.h>

#include <cstdint>

namespace mirabo {

// Owned by the caller of the selection dialog; the dialog writes its answer into it.
struct DocumentSelection {
  uint8_t cancelled = 1;           // 0 once a document was chosen
  wchar_t fileName[MAX_PATH] = {}; // the chosen file name as listed, with ".bin", no folder
  const wchar_t* prompt = nullptr; // shown above the list; not owned
};

inline constexpr wchar_t SelectionProperty[] = L"SelDoc_Prop";

// Saves the current run of the main window's context as a new document.
void runSaveDocumentDialog(HWND mainWindow);
// Lists the documents of Docs and lets the user choose one.
void runSelectDocumentDialog(HWND mainWindow, DocumentSelection& selection);

} // namespace mirabo
