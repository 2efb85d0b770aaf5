#include "prep/reading_service_win.h"

#include <windows.h>

#include "shell/file_replacement.h"
#include "shell/paths.h"
#include "prep/ime_reading.h"
#include "prep/user_reading_edit.h"
#include "prep/user_readings.h"
#include "reading/reading_engine.h"
#include "engine/utf.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

namespace mirabo {
namespace {

bool routed = false;
bool routedOutOfMemory = false;
ReadingService* routedService = nullptr;

// The built-in engine and its dictionary, loaded at most once: a missing or refused dictionary
// is not looked for again until the program restarts.
std::wstring dictionaryPath() {
  return pathBesideExecutable(L"MiraboClient.dic");
}

struct BuiltIn {
  ReadingEngine* engine = nullptr; // owned by the service
  std::unique_ptr<ReadingService> service;
};

BuiltIn loadBuiltInReading() {
  auto engine = loadReadingEngine(dictionaryPath().c_str());
  if (!engine) return {};
  BuiltIn b;
  b.engine = engine.get();
  b.service = std::make_unique<BuiltInReadingService>(std::move(engine));
  return b;
}

const BuiltIn& builtIn() {
  static const BuiltIn b = loadBuiltInReading();
  return b;
}

ReadingService* builtInReading() {
  return builtIn().service.get();
}

constexpr wchar_t UserReadingsFile[] = L"UserReadings.txt";
// A file far larger than any list of words is read only so far, and never rewritten.
constexpr std::size_t kLargestUserFile = std::size_t(8) << 20;

enum class UserFileRead : uint8_t { Read, Missing, Unreadable, TooLarge };

// The file's bytes; a missing or unreadable one gives none (and holds no words for reading).
std::string readUserFile(UserFileRead& how) {
  std::string bytes;
  const std::wstring path = pathBesideExecutable(UserReadingsFile);
  std::FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) {
    how = GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? UserFileRead::Missing
                                                                      : UserFileRead::Unreadable;
    return bytes;
  }
  char buffer[4096];
  for (std::size_t n;
       bytes.size() < kLargestUserFile && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
    bytes.append(buffer, n);
  how = UserFileRead::Read;
  if (std::ferror(f))
    how = UserFileRead::Unreadable;
  else if (bytes.size() >= kLargestUserFile && std::fgetc(f) != EOF)
    how = UserFileRead::TooLarge;
  std::fclose(f);
  return bytes;
}

// What identifies one version of the file: a change of either means it is read again.
struct FileStamp {
  bool exists = false;
  FILETIME written{};
  ULONGLONG size = 0;
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && size == o.size && CompareFileTime(&written, &o.written) == 0;
  }
};

FileStamp stampOfUserFile() {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  FileStamp stamp;
  if (!GetFileAttributesExW(pathBesideExecutable(UserReadingsFile).c_str(), GetFileExInfoStandard,
                            &data))
    return stamp;
  stamp.exists = true;
  stamp.written = data.ftLastWriteTime;
  stamp.size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return stamp;
}

struct UserFile {
  bool loaded = false;
  FileStamp stamp;
  UserReadings readings;
};

UserFile& userFile() {
  static UserFile file;
  return file;
}

// The user's readings beside the exe, read again whenever the file changed since the last look
// (an edit in Notepad, or a correction the program wrote), so no restart is needed.
const UserReadings& userReadings() {
  UserFile& file = userFile();
  const FileStamp now = stampOfUserFile();
  if (!file.loaded || !(now == file.stamp)) {
    UserFileRead how = UserFileRead::Read;
    file.readings = parseUserReadings(readUserFile(how));
    file.stamp = now;
    file.loaded = true;
  }
  return file.readings;
}

} // namespace

PreparationReadings::PreparationReadings() {
  if (routed) {
    if (routedOutOfMemory) throw std::bad_alloc();
    service_ = routedService;
    return;
  }
  ime_ = openImeReading();
  service_ = ime_ ? static_cast<ReadingService*>(ime_.get()) : builtInReading();
  missing_ = service_ == nullptr;
  dictionaryDamaged_ =
      missing_ && GetFileAttributesW(dictionaryPath().c_str()) != INVALID_FILE_ATTRIBUTES;
  if (!userReadings().words.empty()) {
    corrected_ = std::make_unique<CorrectedReadings>(userReadings(), service_);
    service_ = corrected_.get();
  }
}

PreparationReadings::~PreparationReadings() = default;

// Where the IME gives the readings, the engine's words would not be the line's. Whether it is
// there does not change while the program runs.
ReadingEngine* engineForWords() {
  if (routed) return nullptr;
  static const bool imePresent = openImeReading() != nullptr;
  return imePresent ? nullptr : builtIn().engine;
}

// A sentence of the splitter has at most a few hundred units; a document's line may be far
// longer, and only its start is shown and listed.
constexpr std::size_t kLongestListedSentence = 4096;

std::vector<WordReading> wordsOfSentence(std::u16string_view sentence) {
  const CorrectedReadings user(userReadings(), nullptr);
  std::size_t listed = std::min(sentence.size(), kLongestListedSentence);
  if (listed < sentence.size() && listed > 0 && isHighSurrogate(sentence[listed - 1])) --listed;
  return sentenceWords(engineForWords(), &user, sentence.substr(0, listed));
}

std::vector<std::u16string> readingsOfPart(std::u16string_view part) {
  ReadingEngine* engine = engineForWords();
  return engine ? engine->readingsOfSurface(part) : std::vector<std::u16string>{};
}

UserReadingSave saveUserReading(std::u16string_view surface, std::u16string_view hiragana) {
  // Only a file read whole is written again: anything else would lose the user's lines.
  UserFileRead how = UserFileRead::Read;
  const std::string before = readUserFile(how);
  if (how == UserFileRead::TooLarge) return UserReadingSave::TooLarge;
  if (how == UserFileRead::Unreadable) return UserReadingSave::Failed;
  const std::string after = withUserReading(before, surface, hiragana);
  CFileReplacement replacement(pathBesideExecutable(UserReadingsFile));
  if (!replacement.write(after.data(), after.size()) || !replacement.commit())
    return UserReadingSave::Failed;
  userFile().loaded = false; // read at the next preparation, whatever the file's time says
  return UserReadingSave::Saved;
}

void routeReadingsTo(ReadingService* service) {
  routed = true;
  routedOutOfMemory = false;
  routedService = service;
}

void routeReadingsToExhaustedMemory() {
  routed = true;
  routedOutOfMemory = true;
}

void clearRoutedReadings() {
  routed = false;
  routedOutOfMemory = false;
  routedService = nullptr;
}

} // namespace mirabo
