#pragma once
// Saves write a temporary file beside their target and move it into place; a test checks that
// none is left behind in the folder it names.
#include <windows.h>

#include <string>
#include <vector>

namespace mirabo {

// The names of the replacement's temporary files that match the pattern (a path ending in
// "mrb*.tmp").
inline std::vector<std::wstring> filesMatching(const std::wstring& pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

} // namespace mirabo
