// What the probe's commands share: UTF-8 output, texts and classes of another process's windows,
// and the program's main window and dialogs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace probe {

// One command: its arguments after the command's name. Returns the exit code: 0 on success,
// 1 when a window or control is missing, 2 on bad arguments.
using Command = int (*)(int argc, wchar_t** argv);

struct CommandRow {
  const wchar_t* name;
  int arguments; // at least this many
  Command run;
};

// One line of UTF-8, so that the shell scripts can compare Japanese texts; flushed at once for
// the scenarios that read the output while the command still runs.
void printLine(const std::wstring& text);
std::wstring windowText(HWND window);
std::wstring className(HWND window);

HWND mainWindow();
// The visible dialogs of the program's process, in z-order.
std::vector<HWND> programDialogs();
// The visible dialog of the program so captioned; of a dialog and its message box (which has the
// dialog's caption) the enabled one, the message box.
HWND dialogCaptioned(const wchar_t* caption);

extern const CommandRow MainWindowCommands[];
extern const CommandRow DialogCommands[];
extern const CommandRow HistoryCommands[];
extern const CommandRow CaptureCommands[];
extern const CommandRow ScaleCommands[];

} // namespace probe
