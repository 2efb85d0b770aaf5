/*
 * Turns a system error code into the text shown for a failed save; saveFailureText puts
 * systemReason's result after the path.
 */
#include "shell/save_failure.h"

#include <cwchar>

namespace mirabo {

std::wstring systemReason(DWORD error) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
  // pointer, so LocalFree must release it. IGNORE_INSERTS leaves marks such as %1 alone, since no
  // arguments are passed.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = length > 0 && text ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
    reason.pop_back();
  wchar_t code[32];
  swprintf(code, 32, L"(エラー %lu)", static_cast<unsigned long>(error));
  return reason.empty() ? std::wstring(code) : reason + L" " + code;
}

std::wstring saveFailureText(const wchar_t* what, const std::wstring& path, DWORD error) {
  return std::wstring(what) + L"\r\n\r\nファイル: " + path + L"\r\n理由: " + systemReason(error);
}

} // namespace mirabo
