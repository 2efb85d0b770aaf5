#include "shell/file_replacement.h"

#include <utility>

namespace mirabo {
namespace {

std::wstring folderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

// A name of our own in the target's folder, so that the final move stays on one volume.
std::wstring temporaryBeside(const std::wstring& target) {
  wchar_t name[MAX_PATH] = {};
  if (GetTempFileNameW(folderOf(target).c_str(), L"mrb", 0, name) == 0) return {};
  return name;
}

// Another program holding the target open without sharing must keep its file: the move is not
// tried then (on some systems it would succeed under the other program's feet). Nor is it over a
// folder or a file that may not be written (read-only, no permission). The answer is the
// system's error code: ERROR_SUCCESS when the target may be replaced.
DWORD targetState(const std::wstring& target) {
  FileHandle probe(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (probe.valid()) return ERROR_SUCCESS;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
}

HANDLE openTemporary(const std::wstring& name) {
  if (name.empty()) return INVALID_HANDLE_VALUE;
  return CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

bool isHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f');
}

bool sameLetters(const std::wstring& text, size_t at, const wchar_t* lower) {
  for (size_t i = 0; lower[i] != 0; ++i) {
    const wchar_t c = text[at + i];
    if (c != lower[i] && c != lower[i] - (L'a' - L'A')) return false;
  }
  return true;
}

} // namespace

bool isReplacementTemporaryName(const std::wstring& name) {
  if (name.size() < 8 || name.size() > 11) return false; // "mrb" + 1 to 4 digits + ".tmp"
  const size_t digitsEnd = name.size() - 4;
  if (!sameLetters(name, 0, L"mrb") || name[digitsEnd] != L'.' ||
      !sameLetters(name, digitsEnd + 1, L"tmp"))
    return false;
  for (size_t i = 3; i < digitsEnd; ++i)
    if (!isHexDigit(name[i])) return false;
  return true;
}

void removeLeftoverTemporaries(std::wstring folder) {
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"mrb*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // The pattern also matches short names: the long name decides.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        isReplacementTemporaryName(found.cFileName))
      DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

CFileReplacement::CFileReplacement(std::wstring target)
    : target_(std::move(target)), temporary_(temporaryBeside(target_)),
      file_(openTemporary(temporary_)) {
  if (!file_.valid()) error_ = GetLastError();
}

bool CFileReplacement::fail() {
  if (error_ == ERROR_SUCCESS) error_ = GetLastError();
  if (error_ == ERROR_SUCCESS) error_ = ERROR_WRITE_FAULT;
  failed_ = true;
  return false;
}

CFileReplacement::~CFileReplacement() {
  if (!committed_) discard();
}

bool CFileReplacement::write(const void* bytes, size_t size) {
  const auto* at = static_cast<const unsigned char*>(bytes);
  while (!failed_ && valid() && size > 0) {
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file_.get(), at, chunk, &written, nullptr) || written == 0) return fail();
    at += written;
    size -= written;
  }
  if (!valid()) failed_ = true;
  return !failed_;
}

bool CFileReplacement::commit() {
  if (failed_ || !valid()) return false;
  if (!FlushFileBuffers(file_.get())) return fail();
  file_.close();
  const DWORD state = targetState(target_);
  if (state != ERROR_SUCCESS) {
    error_ = state;
    return false;
  }
  if (!MoveFileExW(temporary_.c_str(), target_.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return fail();
  committed_ = true;
  return true;
}

void CFileReplacement::discard() {
  file_.close();
  if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
}

} // namespace mirabo
