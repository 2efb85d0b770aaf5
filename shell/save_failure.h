#pragma once
// What the user reads when one of the program's files cannot be written: which file, where, and
// the system's own reason, so that a full disk or a file that may not be replaced is not taken
// for a wrong name.
#include <windows.h>

#include <string>

namespace mirabo {

// The system's message for an error code, without its line break, followed by the code:
// "ディスクに十分な空き領域がありません。 (エラー 112)". Only the code where the system has no
// text.
std::wstring systemReason(DWORD error);

// "<what>\r\n\r\nファイル: <path>\r\n理由: <reason>"
std::wstring saveFailureText(const wchar_t* what, const std::wstring& path, DWORD error);

} // namespace mirabo
