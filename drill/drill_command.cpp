#include "drill/drill_command.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drill/drill_builder.h"
#include "drill/drill_result.h"
#include "drill/weak_focus.h"
#include "prep/prepare_dialog.h"
#include "records/weak_keys.h"
#include "reading/reading_dictionary.h"
#include "shell/client_context.h"
#include "shell/file_handle.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

constexpr wchar_t Caption[] = L"ミラボClient";
// Documents larger than this are not read for drills: the program writes none near it.
constexpr DWORD LargestDocument = 16u << 20;

void say(HWND mainWindow, const std::u16string& text) {
  MessageBoxW(mainWindow, reinterpret_cast<const wchar_t*>(text.c_str()), Caption,
              MB_ICONINFORMATION);
}

// Opened without sharing and closed before the next, as documents always are.
std::vector<uint8_t> documentBytes(const std::wstring& path) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return {};
  const DWORD size = GetFileSize(file.get(), nullptr);
  if (size == INVALID_FILE_SIZE || size > LargestDocument) return {};
  std::vector<uint8_t> bytes(size);
  DWORD got = 0;
  if (size > 0 && !ReadFile(file.get(), bytes.data(), size, &got, nullptr)) return {};
  bytes.resize(got);
  return bytes;
}

bool holdsAny(const std::u16string& reading, const std::vector<char16_t>& focus) {
  return reading.find_first_of(std::u16string(focus.begin(), focus.end())) != std::u16string::npos;
}

// The sentences of every saved document that hold one of the focus kana, in file-name order.
std::vector<DrillLine> savedSentences(const std::vector<char16_t>& focus) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(documentPath(L"*.bin").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  std::sort(names.begin(), names.end());
  std::vector<DrillLine> sentences;
  for (const std::wstring& name : names) {
    const std::vector<uint8_t> bytes = documentBytes(documentPath(name.c_str()));
    for (DrillLine& line : documentSentences(bytes.data(), bytes.size()))
      if (holdsAny(line.reading, focus)) sentences.push_back(std::move(line));
  }
  return sentences;
}

// Mapped as the reading engine maps it: its pages come from the file cache.
std::unique_ptr<ReadingDictionary> loadDictionary() {
  return ReadingDictionary::fromMapping(MappedFile::open(
      pathBesideExecutable(L"MiraboClient.dic").c_str(), ReadingDictionary::kLargestFile));
}

// The drill of the day: the same totals and documents give the same lines all day long.
uint64_t todaysSeed() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return uint64_t{now.wYear} * 10000 + uint64_t{now.wMonth} * 100 + now.wDay;
}

Drill drillFor(const std::vector<char16_t>& focus) {
  const KanaRomajiTable& table = programRomajiTable();
  DrillSources sources{savedSentences(focus), {}};
  if (auto dictionary = loadDictionary())
    sources.words = drillWords(*dictionary, std::u16string(focus.begin(), focus.end()), table);
  return buildDrill(focus, sources, todaysSeed(), table);
}

// Display text, NUL, reading, NUL for each line: the form the preparation reads.
std::u16string linesBody(const Drill& drill) {
  std::u16string body;
  for (const DrillLine& line : drill.lines) {
    body += line.displayText;
    body.push_back(0);
    body += line.reading;
    body.push_back(0);
  }
  return body;
}

} // namespace

void noteDrillResult(ClientContext& context, const TypingRun& run) {
  context.drillNote.clear();
  if (!context.drillFocus) return;
  auto runKeys = std::make_unique<KeyStats>();
  context.keys->run.addTo(*runKeys, run);
  context.drillNote =
      drillResultText(context.drillFocus, context.keys->totals, *runKeys, programRomajiTable());
}

void runDrillCommand(HWND mainWindow) {
  ClientContext* context = contextOf(mainWindow);
  if (!context) return;
  const uint64_t counted = countedKeys(context->keys->totals);
  if (counted < MinWeakKeyCount) {
    say(mainWindow, weakKeysNoticeText(counted));
    return;
  }
  const std::vector<char16_t> focus = drillFocus(context->keys->totals, programRomajiTable());
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const Drill drill = focus.empty() ? Drill{} : drillFor(focus);
  SetCursor(previous);
  if (drill.lines.empty()) {
    say(mainWindow, drillNothingToPractiseText());
    return;
  }
  const std::u16string body = linesBody(drill);
  PrepareRequest request;
  request.source = SourceLines;
  request.lines = body.c_str();
  request.linesUnits = body.size();
  request.lineCount = static_cast<uint32_t>(drill.lines.size());
  runPrepareDialog(mainWindow, request);
  if (request.succeeded && contextOf(mainWindow) == context && context->state == Ready)
    context->drillFocus = drill.focus.front();
}

} // namespace mirabo
