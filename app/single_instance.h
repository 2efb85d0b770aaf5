#pragma once
// One running copy per program folder. The first copy holds a lock named from its folder and tags
// its main window; a later copy started from the same folder finds that window, brings it to the
// front and ends before it touches any file; one started while the first is ending runs once
// that copy has ended.
#include <windows.h>

namespace mirabo {

// Owns the lock of this folder's copy, or knows that another copy holds it.
class CInstanceLock {
public:
  CInstanceLock();
  ~CInstanceLock();
  CInstanceLock(const CInstanceLock&) = delete;
  CInstanceLock& operator=(const CInstanceLock&) = delete;

  // False when another copy started from this folder is running.
  bool first() const { return first_; }
  // Asks again whether another copy holds the lock (one that is ending lets it go once its
  // process is gone); true when this copy holds it now.
  bool takeIfFree();

private:
  void open();

  HANDLE mutex_ = nullptr;
  bool first_ = true;
};

// Marks the main window as this folder's running copy (in creation), and removes the mark (in
// destruction).
void tagInstanceWindow(HWND mainWindow);
void untagInstanceWindow(HWND mainWindow);

// The main window of the copy running from this folder, waiting a little for it while that copy
// is still starting; null when none shows up, or when the copy was ending and has ended, so that
// the lock is now this copy's (lock.first()).
HWND findRunningInstance(CInstanceLock& lock);
// Restores it if minimized and asks it to come to the front.
void bringForward(HWND mainWindow);

} // namespace mirabo
