// Timed tool, run under Wine: what one repaint of the typing screen costs, and how long a typed
// character takes until the window shows its effect. Prints its figures.
//   screen_bench [--save <folder>]   --save also writes each screen as a .bmp for a look
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/client_context.h"
#include "app/main_window.h"
#include "shell/screen_state.h"
#include "shell/paths.h"
#include "screen/canvas.h"
#include "screen/screen_paint.h"

namespace mirabo {
namespace {

// The counter's frequency is fixed while the system runs, so it is asked for once. The count
// becomes a double before the multiplication, which could overflow a 64-bit integer.
double nowUs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// Takes the samples by value because sorting reorders them. There must be at least one, since the
// median and maximum are read without a check. With 2000 samples the median is the one at index
// 1000 and p99 the one at index 1980.
void report(const char* what, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double s : samples) sum += s;
  std::printf("%-44s n=%zu  mean %.1f us  median %.1f us  p99 %.1f us  max %.1f us\n", what,
              samples.size(), sum / static_cast<double>(samples.size()),
              samples[samples.size() / 2], samples[samples.size() * 99 / 100], samples.back());
}

// 150 characters of display text over a reading of the same kana: a guide of about 300 letters.
std::u16string longLine() {
  const std::u16string kana = u"かきくけこさしすせそたちつてとなにぬねの";
  std::u16string line;
  while (line.size() < 150) line += kana;
  // The kana string has 20 characters, so the loop stops at 160 and the cut brings it to 150.
  return line.substr(0, 150);
}

// Writes a 24-bit .bmp of a DC that must hold a 600 by 108 image. Rows are padded to four bytes;
// 600 * 3 = 1800 already fits, giving 194400 bytes of pixels. An existing file is replaced.
void saveBitmap(HDC dc, const std::wstring& path) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 600, 108, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<BYTE> bits(((600 * 3 + 3) & ~3) * 108);
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  GetDIBits(dc, bitmap, 0, 108, bits.data(), &info, DIB_RGB_COLORS);
  // The pixels start after both headers, at 14 + 40 = 54 bytes.
  BITMAPFILEHEADER head{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  head.bfSize = head.bfOffBits + static_cast<DWORD>(bits.size());
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, &head, sizeof(head), &written, nullptr);
  WriteFile(file, &info.bmiHeader, sizeof(info.bmiHeader), &written, nullptr);
  WriteFile(file, bits.data(), static_cast<DWORD>(bits.size()), &written, nullptr);
  CloseHandle(file);
}

// Times paintScreen on a context without a window, so the figures hold drawing into the back
// buffer and no window messages. The clock is declared before the context and so outlives the run
// built on it.
void benchPaint(const std::wstring& saveFolder) {
  FixedClock clock;
  ClientContext context;
  createCanvas(&context);
  applyDefaultStartKey(context.records);
  context.run = std::make_unique<TypingRun>(clock);
  context.run->addLine(longLine(), longLine());
  context.run->addLine(longLine(), longLine());
  context.run->beginTyping();
  // These 18 letters spell the line's first nine kana, so the timed guide has both a typed and an
  // untyped part.
  for (char16_t key : std::u16string(u"kakikukekosasisuse")) context.run->typeKey(key);
  context.state = Typing;
  std::vector<double> samples;
  for (int i = 0; i < 2000; ++i) {
    const double start = nowUs();
    paintScreen(&context);
    // GDI may batch drawing calls and return early; flushing inside the timed span makes the
    // sample include the drawing.
    GdiFlush();
    samples.push_back(nowUs() - start);
  }
  report("paintScreen, typing screen, 150-char line", samples);
  for (int32_t state : {Title, Ready}) {
    context.state = state;
    std::vector<double> other;
    for (int i = 0; i < 2000; ++i) {
      const double start = nowUs();
      paintScreen(&context);
      GdiFlush();
      other.push_back(nowUs() - start);
    }
    report(state == Title ? "  title screen" : "  ready screen", other);
  }
  context.state = Typing;
  if (!saveFolder.empty()) {
    saveBitmap(context.backDc, saveFolder + L"\\typing.bmp");
    context.state = Ready;
    paintScreen(&context);
    saveBitmap(context.backDc, saveFolder + L"\\ready.bmp");
    context.state = Title;
    paintScreen(&context);
    saveBitmap(context.backDc, saveFolder + L"\\title.bmp");
    context.state = Result;
    // A slot counts as a result only with a nonzero year. The speeds spread over 150 to 239
    // without repeating (150, 187, 224, 171, ...), which gives the histogram several bins.
    for (int i = 0; i < 30; ++i) {
      context.records.slots[i].timestamp.wYear = 2024;
      context.records.slots[i].speed = 150 + (i * 37) % 90;
    }
    // The slots must be filled first, since the statistics are worked out from them.
    computeStats(context.records, context.stats);
    // The run was never typed to its end, so its finished flag and totals are set by hand.
    context.run->finished = true;
    context.run->totals = RunTotals{1234, 12, 257045, 188.04, 0.99};
    paintScreen(&context);
    saveBitmap(context.backDc, saveFolder + L"\\result.bmp");
    // One short of the 20 results the graph needs, so the notice is painted in its place. Only the
    // statistics change; the slots keep their 30 results.
    context.stats.recordCount = 19;
    paintScreen(&context);
    saveBitmap(context.backDc, saveFolder + L"\\result_notice.bmp");
  }
  destroyCanvas(&context);
}

// Sends keys to a real main window and times each until its repaint is done, then times a bare
// copy and a repaint without a key, so that the window system's share can be told apart.
void benchKeyToRepaint() {
  registerMainWindowClass(GetModuleHandleW(nullptr));
  HWND window = createMainWindow(GetModuleHandleW(nullptr));
  ClientContext& context = *contextOf(window);
  FixedClock clock;
  context.run = std::make_unique<TypingRun>(clock);
  // Twenty lines of about 300 letters hold some 6000 keys, so the cap of 3000 samples is met
  // before the text runs out.
  for (int i = 0; i < 20; ++i) context.run->addLine(longLine(), longLine());
  setScreenState(window, Ready, context);
  showTitleButtons(window, false);
  // Paints what is pending now, so that the first sample does not pay for it.
  UpdateWindow(window);
  std::vector<double> samples, handling;
  TypingLineView view;
  while (context.state != Result && samples.size() < 3000) {
    // The next letter of the guide is looked up before the timer starts, and the line accepts it,
    // so the samples measure accepted keys.
    context.run->lineAt(context.run->current)->view(&view);
    const WPARAM key = view.guideDisplay[view.typedLength];
    const double start = nowUs();
    // SendMessageW returns only after the window procedure has handled the key, so no time in the
    // message queue is counted.
    SendMessageW(window, WM_CHAR, key, 1);
    const double handled = nowUs();
    UpdateWindow(window); // the repaint that the key asked for, done now
    GdiFlush();
    samples.push_back(nowUs() - start);
    handling.push_back(handled - start);
  }
  report("WM_CHAR to finished repaint, main window", samples);
  report("  of which the WM_CHAR handling", handling);
  // What the window system alone costs: a window of the same size whose paint only copies the
  // same back buffer.
  static HDC source = context.backDc;
  WNDCLASSW plain{};
  // Only a lambda without captures converts to a window procedure, which is why the source DC is
  // static.
  plain.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m != WM_PAINT) return DefWindowProcW(w, m, wp, lp);
    PAINTSTRUCT ps;
    // BeginPaint also clears the update region; without it WM_PAINT would keep coming.
    HDC dc = BeginPaint(w, &ps);
    BitBlt(dc, 0, 0, ClientWidth, ClientHeight, source, 0, 0, SRCCOPY);
    EndPaint(w, &ps);
    return 0;
  };
  plain.hInstance = GetModuleHandleW(nullptr);
  plain.lpszClassName = L"PlainCopy";
  RegisterClassW(&plain);
  // A popup without a frame has a client area of exactly the size asked for.
  HWND copyWindow =
      CreateWindowExW(0, L"PlainCopy", L"copy", WS_POPUP | WS_VISIBLE, 0, 300, ClientWidth,
                      ClientHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  std::vector<double> copies;
  for (int i = 0; i < 1000; ++i) {
    const double start = nowUs();
    // UpdateWindow sends WM_PAINT only when something is invalid, so the whole window is marked in
    // each round.
    InvalidateRect(copyWindow, nullptr, TRUE);
    UpdateWindow(copyWindow);
    GdiFlush();
    copies.push_back(nowUs() - start);
  }
  report("  for comparison: a paint that only copies", copies);
  DestroyWindow(copyWindow);
  std::vector<double> repaints;
  for (int i = 0; i < 1000; ++i) {
    const double start = nowUs();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    GdiFlush();
    repaints.push_back(nowUs() - start);
  }
  report("  and a repaint without a key", repaints);
  DestroyWindow(window);
  MSG message;
  // Drops what is still queued for this thread without dispatching it.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

} // namespace
} // namespace mirabo

int wmain(int argc, wchar_t** argv) {
  std::wstring saveFolder;
  // The option counts only with a folder after it; otherwise nothing is saved.
  if (argc > 2 && std::wstring(argv[1]) == L"--save") saveFolder = argv[2];
  // The main window keeps its files beside the executable; leave none behind.
  const std::wstring record = mirabo::pathBesideExecutable(L"Record.bin");
  const std::wstring docs = mirabo::pathBesideExecutable(L"Docs");
  // Must be asked before the benches run, as they may create these; only what was absent is
  // removed afterwards.
  const bool hadRecord = GetFileAttributesW(record.c_str()) != INVALID_FILE_ATTRIBUTES;
  const bool hadDocs = GetFileAttributesW(docs.c_str()) != INVALID_FILE_ATTRIBUTES;
  mirabo::benchPaint(saveFolder);
  mirabo::benchKeyToRepaint();
  if (!hadRecord) DeleteFileW(record.c_str());
  // Removes the folder only if it is empty.
  if (!hadDocs) RemoveDirectoryW(docs.c_str());
  return 0;
}
