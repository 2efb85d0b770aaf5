// What the capture scenarios need from inside Wine besides the main probe: the clipboard set to
// text, to an image only, or emptied; a watch on the preparation dialog that sees it even when
// it is shown for a few milliseconds; and a drag source for text.
//   capture_probe clipboard-text <text>    CF_UNICODETEXT only
//   capture_probe clipboard-image          a 1 x 1 bitmap only (CF_DIB)
//   capture_probe clipboard-empty          nothing at all
//   capture_probe watch-dialog <caption> <ms>
//                                          prints "appeared" when a dialog so captioned shows
//                                          within ms, then "gone" when it goes
//   capture_probe drag <x> <y> <text>      shows a small window at x, y; a press of the left
//                                          button on it starts dragging the text; prints
//                                          "ready", then "copy" or "none" for the outcome
//   capture_probe clipboard-get            the clipboard's text, or "(none)"
//   capture_probe notepad-text             the text in Wine's notepad
//   capture_probe notepad-menu             "open" while notepad's menu bar is in menu mode,
//                                          else "closed"
//   capture_probe copier <x> <y> <ms|never> <text>
//                                          a window at x, y that answers Ctrl+C by putting the
//                                          text on the clipboard ms later (or never); prints
//                                          "ready", then "copied" for each copy; ends on
//                                          WM_CLOSE or after a minute
// Exit code 0 on success, 1 on failure, 2 on bad arguments.
#include <windows.h>

#include <ole2.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

double nowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

// UTF-8, so that the shell scripts can compare Japanese texts.
void sayText(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), n, nullptr, nullptr);
  say(bytes.c_str());
}

HGLOBAL textBlock(const std::wstring& text) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  memcpy(GlobalLock(block), text.c_str(), bytes);
  GlobalUnlock(block);
  return block;
}

HGLOBAL imageBlock() {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 1;
  header.biHeight = 1;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof header + 4);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  memcpy(bytes, &header, sizeof header);
  memset(bytes + sizeof header, 0x80, 4);
  GlobalUnlock(block);
  return block;
}

// format 0: empty the clipboard only.
int setClipboard(UINT format, HGLOBAL block) {
  for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i) Sleep(20);
  EmptyClipboard();
  bool ok = format == 0 || SetClipboardData(format, block) != nullptr;
  CloseClipboard();
  return ok ? 0 : 1;
}

int watchDialog(const wchar_t* caption, int ms) {
  const double start = nowMs();
  HWND dialog = nullptr;
  while (nowMs() - start < ms) {
    dialog = FindWindowW(L"#32770", caption);
    if (dialog && IsWindowVisible(dialog)) break;
    dialog = nullptr;
    Sleep(1);
  }
  if (!dialog) return 1;
  say("appeared");
  while (IsWindow(dialog) && IsWindowVisible(dialog)) Sleep(5);
  say("gone");
  return 0;
}

class TextData final : public IDataObject {
public:
  explicit TextData(std::wstring text) : text_(std::move(text)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *out = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = textBlock(text_);
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    return format && format->cfFormat == CF_UNICODETEXT && (format->tymed & TYMED_HGLOBAL)
               ? S_OK
               : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

private:
  std::wstring text_;
  ULONG refs_ = 1;
};

class ButtonSource final : public IDropSource {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropSource)) {
      *out = static_cast<IDropSource*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

std::wstring dragText;
int dragOutcome = -1;

LRESULT CALLBACK dragWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    TextData data(dragText);
    ButtonSource source;
    DWORD effect = DROPEFFECT_NONE;
    HRESULT result = DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
    dragOutcome = result == DRAGDROP_S_DROP && (effect & DROPEFFECT_COPY) ? 1 : 0;
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A window class of the probe's own, with the arrow cursor and a stock background.
const wchar_t* probeClass(WNDPROC proc, int brush, const wchar_t* name) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(brush));
  wc.lpszClassName = name;
  RegisterClassW(&wc);
  return name;
}

int drag(int x, int y, const wchar_t* text) {
  OleInitialize(nullptr);
  dragText = text;
  HWND window = CreateWindowExW(
      WS_EX_TOPMOST, probeClass(dragWindowProc, GRAY_BRUSH, L"CaptureProbeDrag"), L"drag source",
      WS_POPUP | WS_VISIBLE, x, y, 80, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window) return 1;
  UpdateWindow(window);
  say("ready");
  SetTimer(window, 1, 30000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageW(&message);
  }
  say(dragOutcome == 1 ? "copy" : "none");
  DestroyWindow(window);
  OleUninitialize();
  return dragOutcome == 1 ? 0 : 1;
}

int printClipboard() {
  for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i) Sleep(20);
  std::wstring text = L"(none)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text.assign(units, wcsnlen(units, GlobalSize(data) / sizeof(wchar_t)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  sayText(text);
  return 0;
}

HWND notepad() {
  return FindWindowW(L"Notepad", nullptr);
}

int printNotepadText() {
  HWND edit = FindWindowExW(notepad(), nullptr, L"Edit", nullptr);
  if (!edit) return 1;
  std::wstring text(65536, L'\0');
  LRESULT n =
      SendMessageTimeoutW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          SMTO_ABORTIFHUNG, 2000, nullptr);
  text.resize(wcsnlen(text.c_str(), text.size()));
  sayText(text);
  return n >= 0 ? 0 : 1;
}

int printNotepadMenu() {
  HWND window = notepad();
  if (!window) return 1;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return 1;
  const DWORD menuModes = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE;
  say((info.flags & menuModes) ? "open" : "closed");
  return 0;
}

struct Copier {
  int delayMs = -1; // never
  std::wstring text;
};
Copier copier;
constexpr UINT_PTR CopyTimer = 1, LifeTimer = 2;

void copierCopy(HWND window) {
  for (int i = 0; i < 50 && !OpenClipboard(window); ++i) Sleep(20);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, textBlock(copier.text));
  CloseClipboard();
  say("copied");
}

LRESULT CALLBACK copierWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_KEYDOWN:
    if (wParam == 'C' && GetKeyState(VK_CONTROL) < 0 && copier.delayMs >= 0)
      SetTimer(window, CopyTimer, static_cast<UINT>(copier.delayMs), nullptr);
    return 0;
  case WM_TIMER:
    KillTimer(window, wParam);
    if (wParam == CopyTimer)
      copierCopy(window);
    else
      DestroyWindow(window);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

int runCopier(int x, int y, const wchar_t* delay, const wchar_t* text) {
  copier.delayMs = wcscmp(delay, L"never") == 0 ? -1 : _wtoi(delay);
  copier.text = text;
  HWND window = CreateWindowExW(0, probeClass(copierWindowProc, WHITE_BRUSH, L"CaptureProbeCopier"),
                                L"copier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 300, 120,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window) return 1;
  UpdateWindow(window);
  SetTimer(window, LifeTimer, 60000, nullptr);
  say("ready");
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

int run(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  if (command == L"clipboard-text" && argc > 2)
    return setClipboard(CF_UNICODETEXT, textBlock(argv[2]));
  if (command == L"clipboard-image") return setClipboard(CF_DIB, imageBlock());
  if (command == L"clipboard-empty") return setClipboard(0, nullptr);
  if (command == L"watch-dialog" && argc > 3) return watchDialog(argv[2], _wtoi(argv[3]));
  if (command == L"drag" && argc > 4) return drag(_wtoi(argv[2]), _wtoi(argv[3]), argv[4]);
  if (command == L"clipboard-get") return printClipboard();
  if (command == L"notepad-text") return printNotepadText();
  if (command == L"notepad-menu") return printNotepadMenu();
  if (command == L"copier" && argc > 5)
    return runCopier(_wtoi(argv[2]), _wtoi(argv[3]), argv[4], argv[5]);
  return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  int code = run(argc, argv);
  std::fflush(stdout);
  return code;
}
