#pragma once
// The preparation dialog (resource 102): turns new text or a saved document into a fresh run
// and puts the main window into Ready.
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace mirabo {

enum PrepareSource : uint8_t { SourceNewText = 0, SourceDocument = 1, SourceLines = 2 };

struct PrepareRequest {
  uint8_t source = SourceNewText;
  const wchar_t* fileName = nullptr; // SourceDocument: file name inside Docs, with ".bin"
  const wchar_t* text = nullptr;     // SourceNewText: NUL-terminated text
  uint8_t succeeded = 0;             // written by the dialog
  // SourceLines: lines made ready elsewhere (a drill), laid out as a document body: display
  // text, NUL, reading, NUL, for each of lineCount lines.
  const char16_t* lines = nullptr;
  size_t linesUnits = 0;
  uint32_t lineCount = 0;
};

// Runs the dialog modally over mainWindow. Ignored (succeeded stays 0) while another
// preparation is running.
void runPrepareDialog(HWND mainWindow, PrepareRequest& request);

} // namespace mirabo
