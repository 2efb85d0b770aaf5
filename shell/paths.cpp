/*
 * Builds paths from the running executable's location rather than from the current directory.
 */
#include "shell/paths.h"

#include <windows.h>

namespace mirabo {

std::wstring pathBesideExecutable(const wchar_t* relativeName) {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring path(module);
  size_t slash = path.find_last_of(L'\\');
  // If the module path has no backslash, nothing of it is kept and the relative name is returned
  // alone.
  path.erase(slash == std::wstring::npos ? 0 : slash + 1);
  return path + relativeName;
}

std::wstring documentPath(const wchar_t* fileName) {
  return pathBesideExecutable((std::wstring(L"Docs\\") + fileName).c_str());
}

} // namespace mirabo
