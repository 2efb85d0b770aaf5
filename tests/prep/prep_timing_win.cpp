// Times the preparation under Wine (or Windows) and prints the figures: a large captured text,
// a 10,000-line document, the start key to Ready for a short selection, how long Cancel takes
// to be answered in each, then 5 MB of text and a 10 MB document with the process's peak
// memory, and how long leaving a run of 500,000 lines takes. Readings come from the built-in engine
// when a dictionary path is given as the first argument (default: MiraboClient.dic beside this
// program).
//   prep_timing_benchmark.exe [dictionary]
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>
#include <psapi.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/capture.h"
#include "shell/client_context.h"
#include "shell/paths.h"
#include "prep/prepare_dialog.h"
#include "prep/prepare_dialog_ids.h"
#include "prep/reading_service_win.h"
#include "reading/reading_engine.h"
#include "tests/prep/ordinary_text.h"

namespace mirabo {
namespace {

std::wstring japaneseText(size_t units) {
  const std::u16string text = ordinaryText(units);
  return std::wstring(text.begin(), text.end());
}

// The process's peak working set so far, in MB.
double peakMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return -1;
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

void writeDocument(const wchar_t* fileName, uint32_t lines) {
  std::u16string body;
  body.reserve(size_t{lines} * 24);
  for (uint32_t i = 0; i < lines; ++i) {
    body += u"今日は良い天気です。";
    body.push_back(u'\0');
    body += u"きょうはよいてんきです。";
    body.push_back(u'\0');
  }
  std::string image(360, '\0');
  memcpy(image.data(), u"MRBO", 8);
  memcpy(image.data() + 352, &lines, 4);
  image.append(reinterpret_cast<const char*>(body.data()), body.size() * 2);
  CreateDirectoryW(pathBesideExecutable(L"Docs").c_str(), nullptr);
  HANDLE file = CreateFileW(documentPath(fileName).c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, image.data(), static_cast<DWORD>(image.size()), &written, nullptr);
  CloseHandle(file);
}

double nowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Clicks Cancel after a delay, from another thread, and notes when it clicked.
struct CancelClick {
  DWORD delayMs;
  double clickedAt = 0;
};

DWORD WINAPI clickCancelLater(void* param) {
  auto* click = static_cast<CancelClick*>(param);
  Sleep(click->delayMs);
  HWND dialog = FindWindowW(L"#32770", L"処理中");
  click->clickedAt = nowMs();
  if (dialog) PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PREPARE_CANCEL, BN_CLICKED), 0);
  return 0;
}

class Bench {
public:
  Bench() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PrepTimingMain";
    RegisterClassW(&wc);
    main_ = CreateWindowW(wc.lpszClassName, L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                          200, nullptr, nullptr, wc.hInstance, nullptr);
    SetPropW(main_, ContextProperty, &context_);
  }
  ~Bench() {
    RemovePropW(main_, ContextProperty);
    DestroyWindow(main_);
  }

  double prepare(PrepareRequest request) {
    context_.state = Title;
    const double start = nowMs();
    runPrepareDialog(main_, request);
    return nowMs() - start;
  }

  // Time from the click to the dialog's return.
  double cancelAfter(PrepareRequest request, DWORD delayMs) {
    CancelClick click{delayMs};
    HANDLE thread = CreateThread(nullptr, 0, clickCancelLater, &click, 0, nullptr);
    context_.state = Title;
    runPrepareDialog(main_, request);
    const double end = nowMs();
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return click.clickedAt > 0 && context_.state == Title ? end - click.clickedAt : -1;
  }

  double capture(const std::wstring& text) {
    setClipboard(text);
    context_.state = Title;
    const double start = nowMs();
    captureSelection(main_);
    return nowMs() - start;
  }

  // Leaving a run the way Esc and Enter do: the run is disposed of and freed.
  double leaveRun() {
    const double start = nowMs();
    if (context_.run) context_.run->dispose();
    context_.run.reset();
    return nowMs() - start;
  }

  int32_t lines() const { return context_.run ? context_.run->lineCount() : -1; }
  int32_t state() const { return context_.state; }

private:
  void setClipboard(const std::wstring& text) {
    OpenClipboard(main_);
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
  }

  HWND main_ = nullptr;
  ClientContext context_;
};

PrepareRequest textRequest(const std::wstring& text) {
  PrepareRequest request{};
  request.source = SourceNewText;
  request.text = text.c_str();
  return request;
}

PrepareRequest documentRequest(const wchar_t* fileName) {
  PrepareRequest request{};
  request.source = SourceDocument;
  request.fileName = fileName;
  return request;
}

int runBenchmarks(const wchar_t* dictionary) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  OleInitialize(nullptr);
  const double loadStart = nowMs();
  auto engine = loadReadingEngine(dictionary);
  const double loadMs = nowMs() - loadStart;
  std::unique_ptr<BuiltInReadingService> readings;
  if (engine) readings = std::make_unique<BuiltInReadingService>(std::move(engine));
  routeReadingsTo(readings.get());
  std::printf("readings: %s (dictionary load %.1f ms)\n",
              readings ? "built-in engine" : "none (dictionary not found)", loadMs);

  Bench bench;
  const std::wstring large = japaneseText(51200); // 100 KB of UTF-16
  const std::wstring larger = japaneseText(100000);
  const std::wstring selection = japaneseText(200);
  writeDocument(L"Timing.bin", 10000);

  double ms = bench.prepare(textRequest(large));
  std::printf("new text, 100 KB (51,200 units): %.0f ms, %d lines, state %d\n", ms, bench.lines(),
              bench.state());
  ms = bench.prepare(textRequest(larger));
  std::printf("new text, 100,000 units: %.0f ms, %d lines\n", ms, bench.lines());
  for (uint32_t n : {10u, 100u, 1000u}) {
    writeDocument(L"Small.bin", n);
    ms = bench.prepare(documentRequest(L"Small.bin"));
    std::printf("document, %u lines: %.0f ms, %d lines\n", n, ms, bench.lines());
    std::fflush(stdout);
  }
  ms = bench.prepare(documentRequest(L"Timing.bin"));
  std::printf("document, 10,000 lines: %.0f ms, %d lines, state %d\n", ms, bench.lines(),
              bench.state());
  ms = bench.capture(selection);
  std::printf("start key to Ready, 200 units: %.0f ms (of which 240 ms are the fixed waits), "
              "%d lines, state %d\n",
              ms, bench.lines(), bench.state());

  ms = bench.cancelAfter(textRequest(larger), 40);
  std::printf("cancel answered, 100,000 units: %.1f ms (%d lines kept)\n", ms, bench.lines());
  ms = bench.cancelAfter(documentRequest(L"Timing.bin"), 150);
  std::printf("cancel answered, 10,000-line document: %.1f ms (%d lines kept)\n", ms,
              bench.lines());
  ms = bench.cancelAfter(textRequest(selection), 1);
  std::printf(
      "cancel answered, 200 units: %.1f ms (%d lines kept; -1: it finished before the click)\n", ms,
      bench.lines());

  // The large cases last, so that the peak so far is theirs.
  const std::wstring fiveMegabytes = japaneseText(5u << 19); // 5 MB of UTF-16
  ms = bench.prepare(textRequest(fiveMegabytes));
  std::printf("new text, 5 MB: %.0f ms, %d lines, peak %.0f MB\n", ms, bench.lines(),
              peakMegabytes());
  std::printf("leaving it: %.0f ms\n", bench.leaveRun());
  std::fflush(stdout);
  writeDocument(L"Large.bin", (10u << 20) / 48); // 48 bytes a line: a 10 MB body
  ms = bench.prepare(documentRequest(L"Large.bin"));
  std::printf("document, 10 MB: %.0f ms, %d lines, peak %.0f MB\n", ms, bench.lines(),
              peakMegabytes());
  std::printf("leaving it: %.0f ms\n", bench.leaveRun());
  std::wstring shortLines;
  for (int i = 0; i < 500000; ++i) shortLines += L"あ。";
  ms = bench.prepare(textRequest(shortLines));
  std::printf("new text, 500,000 lines: %.0f ms, %d lines\n", ms, bench.lines());
  std::printf("leaving a run of 500,000 lines: %.0f ms\n", bench.leaveRun());

  routeReadingsTo(nullptr);
  clearRoutedReadings();
  DeleteFileW(documentPath(L"Large.bin").c_str());
  DeleteFileW(documentPath(L"Timing.bin").c_str());
  DeleteFileW(documentPath(L"Small.bin").c_str());
  // Only when it is empty: a Docs folder that was there before keeps its files.
  RemoveDirectoryW(pathBesideExecutable(L"Docs").c_str());
  OleUninitialize();
  return 0;
}

} // namespace
} // namespace mirabo

int wmain(int argc, wchar_t** argv) {
  std::wstring dictionary = argc > 1 ? argv[1] : mirabo::pathBesideExecutable(L"MiraboClient.dic");
  int code = mirabo::runBenchmarks(dictionary.c_str());
  std::fflush(stdout);
  return code;
}
