#pragma once
// The full-disk cases run on a small volume (tests/full_disk.sh mounts one where the program
// keeps its files) and fill it up to the last byte before they save.
#include <windows.h>

#include <string>
#include <vector>

#include "shell/paths.h"

namespace mirabo {

// Free bytes on the volume of the executable's folder.
inline ULONGLONG freeBytesBesideExecutable() {
  ULARGE_INTEGER free{};
  std::wstring folder = pathBesideExecutable(L"");
  if (!GetDiskFreeSpaceExW(folder.c_str(), &free, nullptr, nullptr)) return ~0ull;
  return free.QuadPart;
}

// Fills the volume with a file of its own until a write fails; answers whether it got there.
inline bool fillVolume(const std::wstring& path) {
  HANDLE filler = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (filler == INVALID_HANDLE_VALUE) return false;
  std::vector<unsigned char> block(4096, 0xEE);
  bool full = false;
  for (int i = 0; i < 1 << 16 && !full; ++i) {
    DWORD written = 0;
    full = !WriteFile(filler, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) ||
           written < block.size();
  }
  for (size_t size = 2048; size > 0 && full; size /= 2) {
    DWORD written = 0;
    WriteFile(filler, block.data(), static_cast<DWORD>(size), &written, nullptr);
  }
  CloseHandle(filler);
  return full;
}

} // namespace mirabo
