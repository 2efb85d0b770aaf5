#include "prep/reading_service_win.h"

#include <windows.h>

#include "shell/paths.h"
#include "prep/ime_reading.h"
#include "prep/user_readings.h"
#include "reading/reading_engine.h"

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

std::unique_ptr<ReadingService> loadBuiltInReading() {
  auto engine = loadReadingEngine(dictionaryPath().c_str());
  if (!engine) return nullptr;
  return std::make_unique<BuiltInReadingService>(std::move(engine));
}

ReadingService* builtInReading() {
  static std::unique_ptr<ReadingService> engine = loadBuiltInReading();
  return engine.get();
}

// The user's readings beside the exe, read once at the first preparation; a missing or
// unreadable file holds none, and a file far larger than any list of words is read only so far.
UserReadings loadUserReadings() {
  constexpr std::size_t kLargest = std::size_t(8) << 20;
  std::string bytes;
  if (std::FILE* f = _wfopen(pathBesideExecutable(L"UserReadings.txt").c_str(), L"rb")) {
    char buffer[4096];
    for (std::size_t n;
         bytes.size() < kLargest && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      bytes.append(buffer, n);
    std::fclose(f);
  }
  return parseUserReadings(bytes);
}

const UserReadings& userReadings() {
  static const UserReadings readings = loadUserReadings();
  return readings;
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
