#include "prep/reading_service_win.h"

#include "shell/paths.h"
#include "prep/ime_reading.h"
#include "reading/reading_engine.h"

#include <utility>

namespace mirabo {
namespace {

bool routed = false;
ReadingService* routedService = nullptr;

// The built-in engine and its dictionary, loaded at most once: a missing or refused dictionary
// is not looked for again until the program restarts.
std::unique_ptr<ReadingService> loadBuiltInReading() {
  auto engine = loadReadingEngine(pathBesideExecutable(L"MiraboClient.dic").c_str());
  if (!engine) return nullptr;
  return std::make_unique<BuiltInReadingService>(std::move(engine));
}

ReadingService* builtInReading() {
  static std::unique_ptr<ReadingService> engine = loadBuiltInReading();
  return engine.get();
}

} // namespace

PreparationReadings::PreparationReadings() {
  if (routed) {
    service_ = routedService;
    return;
  }
  ime_ = openImeReading();
  service_ = ime_ ? static_cast<ReadingService*>(ime_.get()) : builtInReading();
  missing_ = service_ == nullptr;
}

PreparationReadings::~PreparationReadings() = default;

void routeReadingsTo(ReadingService* service) {
  routed = true;
  routedService = service;
}

void clearRoutedReadings() {
  routed = false;
  routedService = nullptr;
}

} // namespace mirabo
