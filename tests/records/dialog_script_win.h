#pragma once
// Drives a modal dialog of this process from inside its own message loop: a thread timer runs
// one step after another until each answers true. Actions are posted, never sent, so no step
// waits inside a nested loop of its own.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/client_context.h"

namespace mirabo::test {

using Step = std::function<bool()>;

// Runs open() (which shows a modal dialog) while the steps are played; answers how many steps
// completed. Dialogs still open after timeoutMs are closed, so a failing test cannot hang.
size_t playSteps(const std::function<void()>& open, std::vector<Step> steps, int timeoutMs = 8000);

// A visible dialog of this thread with that caption, or null.
HWND findDialog(const wchar_t* caption);
std::wstring controlText(HWND dialog, int id);
// Sends the key to the control with the focus, as the keyboard would.
void postKey(HWND dialog, UINT key);
void postClick(HWND dialog, int id);

// A hidden top-level window carrying a zero-filled ClientContext, standing in for the main
// window; it frees both on destruction.
class CTestMainWindow {
public:
  CTestMainWindow();
  ~CTestMainWindow();
  CTestMainWindow(const CTestMainWindow&) = delete;
  CTestMainWindow& operator=(const CTestMainWindow&) = delete;
  HWND window() const { return window_; }
  ClientContext& context() { return *context_; }

private:
  HWND window_;
  ClientContext* context_;
};

// True when this combination can be registered by another window right now, that is, when no
// one holds it as a hot key.
bool hotKeyFree(UINT modifiers, UINT key);

std::string readFile(const std::wstring& path);
void writeFile(const std::wstring& path, const std::string& bytes);

} // namespace mirabo::test
