#include "app/single_instance.h"

#include <string>

#include "app/instance_name.h"
#include "app/main_window.h"
#include "shell/messages.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

constexpr wchar_t InstanceProperty[] = L"MiraboClient_Instance_Prop";
constexpr DWORD FindLimitMs = 5000;
constexpr DWORD FindPollMs = 50;

std::u16string programFolder() {
  const std::wstring folder = pathBesideExecutable(L"");
  return std::u16string(folder.begin(), folder.end());
}

// The folder's hash as a property value: a window of another process can be asked for it.
HANDLE instanceTag() {
  return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(folderHash(programFolder()) | 1));
}

struct Search {
  HANDLE tag;
  HWND found;
};

BOOL CALLBACK matchInstanceWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  wchar_t className[64] = {};
  GetClassNameW(window, className, static_cast<int>(std::size(className)));
  if (lstrcmpW(className, MainWindowClass) != 0) return TRUE;
  if (GetPropW(window, InstanceProperty) != search->tag) return TRUE;
  search->found = window;
  return FALSE;
}

} // namespace

CInstanceLock::CInstanceLock() {
  const std::u16string name = u"Local\\" + instanceName(programFolder());
  mutex_ = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(name.c_str()));
  first_ = !(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS);
}

CInstanceLock::~CInstanceLock() {
  if (mutex_) CloseHandle(mutex_);
}

void tagInstanceWindow(HWND mainWindow) {
  SetPropW(mainWindow, InstanceProperty, instanceTag());
}

void untagInstanceWindow(HWND mainWindow) {
  RemovePropW(mainWindow, InstanceProperty);
}

HWND findRunningInstance() {
  Search search{instanceTag(), nullptr};
  const DWORD start = GetTickCount();
  for (;;) {
    EnumWindows(matchInstanceWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found || GetTickCount() - start > FindLimitMs) return search.found;
    Sleep(FindPollMs);
  }
}

void bringForward(HWND mainWindow) {
  DWORD process = 0;
  GetWindowThreadProcessId(mainWindow, &process);
  // This copy was just started by the user, so it may hand the foreground on.
  AllowSetForegroundWindow(process);
  PostMessageW(mainWindow, WM_APP_BRINGFORWARD, 0, 0);
}

} // namespace mirabo
