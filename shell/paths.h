#pragma once
// Every file of the program lies beside the executable: its module path cut after the last
// backslash, followed by a relative name ("Record.bin", "Docs", "Docs\<file>").
#include <string>

namespace mirabo {

std::wstring pathBesideExecutable(const wchar_t* relativeName);
// "Docs\<fileName>" beside the executable.
std::wstring documentPath(const wchar_t* fileName);

} // namespace mirabo
