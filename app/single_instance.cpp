#include "app/single_instance.h"

#include <string>

#include "app/instance_name.h"
#include "app/main_window.h"
#include "shell/file_handle.h"
#include "shell/messages.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

constexpr wchar_t InstanceProperty[] = L"MiraboClient_Instance_Prop";
constexpr DWORD FindLimitMs = 5000;
constexpr DWORD FindPollMs = 50;

// The program's folder by its identity on its volume; by its path only where the folder cannot
// be opened or its file system gives no identity.
uint64_t programFolderKey() {
  const std::wstring folder = pathBesideExecutable(L"");
  FileHandle handle(CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle.valid() && GetFileInformationByHandle(handle.get(), &info) &&
      (info.nFileIndexHigh != 0 || info.nFileIndexLow != 0))
    return folderIdentityHash(info.dwVolumeSerialNumber,
                              uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow);
  return folderHash(std::u16string(folder.begin(), folder.end()));
}

// The folder's key as a property value: a window of another process can be asked for it.
HANDLE instanceTag() {
  return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(programFolderKey() | 1));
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
  open();
}

CInstanceLock::~CInstanceLock() {
  if (mutex_) CloseHandle(mutex_);
}

void CInstanceLock::open() {
  const std::u16string name = u"Local\\" + instanceName(programFolderKey());
  mutex_ = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(name.c_str()));
  first_ = !(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS);
}

bool CInstanceLock::takeIfFree() {
  if (first_) return true;
  if (mutex_) CloseHandle(mutex_);
  open();
  return first_;
}

void tagInstanceWindow(HWND mainWindow) {
  SetPropW(mainWindow, InstanceProperty, instanceTag());
}

void untagInstanceWindow(HWND mainWindow) {
  RemovePropW(mainWindow, InstanceProperty);
}

// A copy the user has just closed has untagged its window but holds the lock until its process
// is gone (it saves the results first): a copy started meanwhile takes the lock then, instead of
// ending without a window.
HWND findRunningInstance(CInstanceLock& lock) {
  Search search{instanceTag(), nullptr};
  const DWORD start = GetTickCount();
  for (;;) {
    EnumWindows(matchInstanceWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found || lock.takeIfFree() || GetTickCount() - start > FindLimitMs)
      return search.found;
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
