#include "shell/take_keyboard.h"

#include <cwchar>

namespace mirabo {
namespace {

bool runsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Asks for the user's attention where the window could not take the keyboard itself.
void flash(HWND window) {
  FLASHWINFO info{sizeof info, window, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
  FlashWindowEx(&info);
}

// A key the user pressed waits in the queue: the window has the keyboard. The key is left for
// the main loop, whose accelerators (F2, Ctrl+S) a message served here would bypass.
bool keyPressWaiting() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) ||
         PeekMessageW(&message, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE);
}

enum class Served { One, None, Stop };

// Serves one message of the thread, as the main loop would; Stop when a key press waits or the
// program is quitting (both are left for the main loop).
Served serveOneMessage() {
  if (keyPressWaiting()) return Served::Stop;
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return Served::None;
  if (message.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(message.wParam));
    return Served::Stop;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return Served::One;
}

// Serves the thread's messages until they have stopped coming for quietMs, or for at most
// longestMs: the window manager's answers to a hide and show, and another program's to the
// focus it lost, arrive as messages.
void settle(DWORD quietMs, DWORD longestMs) {
  const DWORD start = GetTickCount();
  DWORD quietSince = start;
  while (GetTickCount() - quietSince < quietMs && GetTickCount() - start < longestMs) {
    const Served served = serveOneMessage();
    if (served == Served::Stop) return;
    if (served == Served::One)
      quietSince = GetTickCount();
    else
      MsgWaitForMultipleObjects(0, nullptr, FALSE, quietMs, QS_ALLINPUT);
  }
}

// The window whose focus offer is awaited on this thread, and whether it has come.
thread_local HWND offerAwaitedBy = nullptr;
thread_local bool offerCame = false;

// Wine answers the window manager's WM_TAKE_FOCUS by asking the window, with a mouse activation
// on its menu, whether it takes the focus: that message is the window manager's offer.
LRESULT CALLBACK watchForFocusOffer(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->hwnd == offerAwaitedBy && sent->message == WM_MOUSEACTIVATE &&
      LOWORD(sent->lParam) == HTMENU && HIWORD(sent->lParam) == WM_LBUTTONDOWN)
    offerCame = true;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// While it lives, notes the window manager's offers of the focus to the window.
class FocusOfferWatch {
public:
  explicit FocusOfferWatch(HWND window)
      : hook_(
            SetWindowsHookExW(WH_CALLWNDPROC, watchForFocusOffer, nullptr, GetCurrentThreadId())) {
    offerAwaitedBy = window;
    offerCame = false;
  }
  ~FocusOfferWatch() {
    offerAwaitedBy = nullptr;
    if (hook_) UnhookWindowsHookEx(hook_);
  }
  FocusOfferWatch(const FocusOfferWatch&) = delete;
  FocusOfferWatch& operator=(const FocusOfferWatch&) = delete;

  bool offered() const { return offerCame; }
  void forget() { offerCame = false; }

private:
  HHOOK hook_;
};

// Serves messages until the watched window has been offered the focus (or the user already
// types into it), or until limitMs.
bool waitForOffer(const FocusOfferWatch& watch, DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (!watch.offered() && GetTickCount() - start < limitMs) {
    const Served served = serveOneMessage();
    if (served == Served::Stop) break;
    if (served == Served::None) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return watch.offered() || keyPressWaiting();
}

// A window that is mapped anew is given the focus by the window manager.
void remap(HWND window) {
  ShowWindow(window, SW_HIDE);
  ShowWindow(window, SW_SHOW);
}

bool isOptionTrue(const wchar_t* value) {
  return wcschr(L"yYtT1", value[0]) != nullptr;
}

// Wine's setting "let the window manager control the windows" (Managed, on unless set off),
// for this program or for every one.
bool windowManagerControlsWindows() {
  const wchar_t* keys[] = {L"Software\\Wine\\AppDefaults\\MiraboClient.exe\\X11 Driver",
                           L"Software\\Wine\\X11 Driver"};
  for (const wchar_t* key : keys) {
    wchar_t value[16] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, key, L"Managed", RRF_RT_REG_SZ, nullptr, value, &size) ==
        ERROR_SUCCESS)
      return value[0] == 0 || isOptionTrue(value);
  }
  return true;
}

// Under Wine with a window manager, the X focus comes only from the window manager: when it
// gives a window the focus it sends WM_TAKE_FOCUS, which Wine answers by making that window
// the foreground one and giving it the X focus. SetForegroundWindow alone would change Wine's
// idea of the foreground and not the X focus. A window that is mapped anew is given the focus,
// so the window is hidden and shown again, and the program then waits, however slowly the
// window manager and the other program answer under load, until the offer has come and the
// messages have quietened without another program taking the foreground back; a window
// manager that declined is asked again by one more hide and show.
void handOverToWindowManager(HWND window) {
  constexpr int Attempts = 3;
  constexpr DWORD OfferWaitMs = 1500;
  constexpr DWORD QuietMs = 60;
  constexpr DWORD LongestSettleMs = 400;
  // One watch for the whole hand-over: an offer that comes late, while the messages settle,
  // still counts, and no second hide and show takes the keyboard from a user already typing.
  FocusOfferWatch watch(window);
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    watch.forget();
    remap(window);
    waitForOffer(watch, OfferWaitMs);
    // The program in front takes the foreground back in Wine when the window manager moved the
    // focus to it for the moment the window was hidden; that must not be the last word.
    settle(QuietMs, LongestSettleMs);
    if (keyPressWaiting() || (watch.offered() && GetForegroundWindow() == window)) return;
  }
}

// Without the window manager's control, Wine stacks its X windows itself, in its own order of
// windows, which may already have the window on top while another program's X window covers
// it: a change to the topmost band and back is a real change of that order, and each change
// restacks the X window above the others. No focus request goes with it, so the X focus is
// not moved with a time stamp that could make another program's later click lose its focus.
void raiseOverOtherWindows(HWND window) {
  constexpr UINT Flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, Flags);
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, Flags);
}

// Wine gives its X window the keyboard only when the focus changes inside Wine; a window that
// Wine already counts as focused while the X focus is elsewhere would otherwise stay deaf.
// Without the window manager's control that change also raises the window to the top.
void moveFocusAnew(HWND window) {
  SetFocus(nullptr);
  SetFocus(window);
}

// Another program of Wine's is the foreground one, other than the one in front before (the one
// the user typed the start key in): the user went there meanwhile (a window manager that takes
// the focus makes the desktop the foreground one instead).
bool userWentElsewhere(HWND window, HWND before) {
  const HWND foreground = GetForegroundWindow();
  return foreground && foreground != window && foreground != before &&
         foreground != GetDesktopWindow();
}

// Serves only the messages other threads send (a program waiting on the clipboard's owner, for
// one) for the given time, leaving the posted ones in the queue.
void serveSentMessagesFor(DWORD ms) {
  const DWORD start = GetTickCount();
  for (DWORD passed = 0; passed < ms; passed = GetTickCount() - start) {
    MsgWaitForMultipleObjectsEx(0, nullptr, ms - passed, QS_SENDMESSAGE, 0);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

// Wine's X11 driver gives a focus request the time of the message the thread last took from its
// queue, and the X server silently ignores a request older than the focus's last change, or
// later than its own clock. A window manager that puts the focus on a window of its own (when a
// dialog that had the focus closes, the focus falls back to the screen and the window manager
// takes it) does so at the present time: a request with the time of the start key, or of any
// message taken before, is lost. A message posted to the thread now gives a time after the
// window manager's change; taken out a moment later, its time is surely not ahead of the X
// server's clock either, which Wine matches to its own only as closely as its events' delays let
// it (a request with the time of a message taken at once was seen ignored). False when the user
// typed meanwhile (the window has the keyboard).
bool takePresentTime() {
  constexpr DWORD AgeMs = 50;
  static const UINT presentTime = RegisterWindowMessageW(L"MiraboClient.PresentTime");
  if (!presentTime || !PostThreadMessageW(GetCurrentThreadId(), presentTime, 0, 0)) return true;
  serveSentMessagesFor(AgeMs);
  MSG message;
  PeekMessageW(&message, reinterpret_cast<HWND>(-1), presentTime, presentTime, PM_REMOVE);
  return !keyPressWaiting();
}

// Without the window manager's control, Wine raises the window and moves the X focus itself
// whenever the focus changes inside Wine, so the focus is changed anew even where Wine already
// counts the window as focused.
void askForKeyboard(HWND window) {
  if (GetForegroundWindow() != window) {
    raiseOverOtherWindows(window);
    SetForegroundWindow(window);
  } else {
    moveFocusAnew(window);
  }
}

// Without the window manager's control, the program raises the window and moves the X focus
// itself. A window manager that still runs puts the X focus on a window of its own when a dialog
// that had it closes: the program lets it do so first, then asks with a time after that. Where
// the window manager was slower and took the focus afterwards (Wine then counts the desktop as
// the foreground), the program asks again, a bounded number of times, but never takes the
// keyboard back from another program the user went to meanwhile, nor asks again once the user
// types. A hide and show here would move the X focus with a time stamp late enough to make the
// next click into another program lose its focus. False when the window is to be left as it is.
bool handOverWithoutWindowManager(HWND window) {
  constexpr int Attempts = 3;
  HWND before = GetForegroundWindow();
  settle(60, 400);
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    if (!takePresentTime()) return true;
    if (userWentElsewhere(window, before)) return false;
    askForKeyboard(window);
    settle(60, 400);
    if (keyPressWaiting() || GetForegroundWindow() == window) return true;
    // Once asked, any other program in front is where the user went.
    before = nullptr;
    if (userWentElsewhere(window, before)) return false;
  }
  return true;
}

DWORD lastInputTick() {
  LASTINPUTINFO info{sizeof info, 0};
  return GetLastInputInfo(&info) ? info.dwTime : 0;
}

bool foregroundIsAnotherProgram(HWND window) {
  const HWND foreground = GetForegroundWindow();
  return foreground && foreground != GetDesktopWindow() &&
         GetWindowThreadProcessId(foreground, nullptr) != GetWindowThreadProcessId(window, nullptr);
}

// After a hand-over, the program that was in front may still take the focus back: its answer
// to the window manager's offer of the moment the window was hidden can come seconds late on a
// busy machine. For a while the window watches, and while the user has neither typed nor
// clicked since (anywhere), it hands over again when another program has taken the foreground.
struct HandOverGuard {
  DWORD start = 0;
  DWORD inputAtStart = 0;
  int handOvers = 0;
  bool busy = false;
};
thread_local HandOverGuard guard;
constexpr UINT_PTR GuardTimer = 0x4B42;
constexpr DWORD GuardMs = 2000;
constexpr DWORD GuardTickMs = 100;
constexpr int GuardHandOvers = 2;

void CALLBACK guardTick(HWND window, UINT, UINT_PTR id, DWORD) {
  if (guard.busy) return;
  const bool over = GetTickCount() - guard.start > GuardMs ||
                    lastInputTick() != guard.inputAtStart || guard.handOvers >= GuardHandOvers;
  if (over) {
    KillTimer(window, id);
    return;
  }
  if (!foregroundIsAnotherProgram(window)) return;
  guard.busy = true;
  ++guard.handOvers;
  handOverToWindowManager(window);
  guard.inputAtStart = lastInputTick();
  guard.busy = false;
}

void startGuard(HWND window) {
  guard.start = GetTickCount();
  guard.inputAtStart = lastInputTick();
  guard.handOvers = 0;
  SetTimer(window, GuardTimer, GuardTickMs, guardTick);
}

bool handOverUnderWine(HWND window) {
  if (!windowManagerControlsWindows()) return handOverWithoutWindowManager(window);
  handOverToWindowManager(window);
  startGuard(window);
  return true;
}

} // namespace

// The user typed the start key (or dropped text, or chose a document, or closed a dialog) and
// types next: the window comes out of the task bar, to the top, and takes the keyboard. Windows
// lets a program that has just received its hot key or the user's input take the foreground.
void takeKeyboard(HWND window) {
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  if (runsUnderWine() && !handOverUnderWine(window)) return;
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(window);
  if (GetForegroundWindow() != window) flash(window);
}

// After a dialog the window manager mostly gives the focus back to the window by itself; only
// when it does not (it may keep the focus on a window of its own) is the window handed over
// anew, since a hide and show while the user already types would lose the keys.
void keyboardBackAfterDialog(HWND window) {
  constexpr DWORD OwnOfferWaitMs = 300;
  if (runsUnderWine() && windowManagerControlsWindows() && !IsIconic(window) &&
      waitForOffer(FocusOfferWatch(window), OwnOfferWaitMs) && GetForegroundWindow() == window) {
    SetFocus(window);
    return;
  }
  takeKeyboard(window);
}

void keyboardOnClick(HWND window) {
  if (GetActiveWindow() == window && GetFocus() == window) moveFocusAnew(window);
}

} // namespace mirabo
