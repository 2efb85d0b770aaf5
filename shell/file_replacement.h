#pragma once
// A file written so that no failure destroys what was there: the new contents go to a temporary
// file beside the target, are flushed to the disk, and only then take the target's place in one
// move (MoveFileExW, replacing, write-through). A full disk, a target that another program
// holds open, or a crash at any moment leaves the old file whole; on failure the temporary file
// is removed.
#include <windows.h>

#include <cstddef>
#include <string>

#include "shell/file_handle.h"

namespace mirabo {

// What a save of one of the program's files came to: written, or the system's error code of the
// step that failed (so that the user can be told why).
struct SaveResult {
  bool saved = false;
  DWORD error = ERROR_SUCCESS;
  operator bool() const { return saved; }
};

inline SaveResult savedResult() {
  return {true, ERROR_SUCCESS};
}
inline SaveResult failedResult(DWORD error) {
  return {false, error == ERROR_SUCCESS ? ERROR_GEN_FAILURE : error};
}

// The names of the replacement's temporary files as GetTempFileNameW makes them: "mrb", one to
// four hexadecimal digits, ".tmp" ("mrb1A2F.tmp"). Nothing else is ever taken for one.
bool isReplacementTemporaryName(const std::wstring& name);
// Removes the temporary files that a crash between writing one and moving it into place left in
// the folder. Only while no other copy of the program can be writing there (the folder's lock
// is held).
void removeLeftoverTemporaries(std::wstring folder);

class CFileReplacement {
public:
  explicit CFileReplacement(std::wstring target);
  ~CFileReplacement(); // removes the temporary file unless it was committed
  CFileReplacement(const CFileReplacement&) = delete;
  CFileReplacement& operator=(const CFileReplacement&) = delete;

  // False when the temporary file could not be made; every write and the commit then fail.
  bool valid() const { return file_.valid(); }
  // All of the bytes, or false.
  bool write(const void* bytes, size_t size);
  // Flushes the new contents, closes them and moves them over the target. False, with the
  // target untouched, when any write failed or the target cannot be replaced (another program
  // holds it open).
  bool commit();
  // The system's error code of the step that failed; ERROR_SUCCESS while none did.
  DWORD error() const { return error_; }
  SaveResult result(bool saved) const { return saved ? savedResult() : failedResult(error_); }

private:
  void discard();
  bool fail();

  std::wstring target_;
  std::wstring temporary_;
  FileHandle file_;
  bool failed_ = false;
  bool committed_ = false;
  DWORD error_ = ERROR_SUCCESS;
};

} // namespace mirabo
