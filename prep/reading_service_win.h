#pragma once
// Picks the reading service for one preparation: the Japanese IME where it can be opened,
// otherwise the built-in reading engine with the dictionary beside the executable, otherwise
// none; the user's readings (UserReadings.txt beside the executable) go before either.
#include <memory>

#include "prep/reading_service.h"

namespace mirabo {

class CorrectedReadings;
class ImeReading;

// The service chosen for one preparation. An opened IME belongs to it and is closed with it;
// the built-in engine is loaded once, at the first preparation that needs it, and kept.
class PreparationReadings {
public:
  PreparationReadings();
  ~PreparationReadings();
  PreparationReadings(const PreparationReadings&) = delete;
  PreparationReadings& operator=(const PreparationReadings&) = delete;

  // Null when there is no reading service at all.
  ReadingService* service() const { return service_; }
  // Neither the IME nor the dictionary beside the executable could be found (a service chosen by
  // routeReadingsTo, even none, is never missing).
  bool missing() const { return missing_; }
  // Missing because the dictionary beside the executable is there but could not be loaded (cut
  // short, of another format, a folder): it must be replaced, not looked for.
  bool dictionaryDamaged() const { return dictionaryDamaged_; }

private:
  std::unique_ptr<ImeReading> ime_;
  std::unique_ptr<CorrectedReadings> corrected_;
  ReadingService* service_ = nullptr;
  bool missing_ = false;
  bool dictionaryDamaged_ = false;
};

// Replaces the choice for every later preparation (tests: a fake service, or null for none);
// clearRoutedReadings returns to the normal choice.
void routeReadingsTo(ReadingService* service);
// Every later choice runs out of memory, as loading a dictionary or a large UserReadings.txt
// can (tests).
void routeReadingsToExhaustedMemory();
void clearRoutedReadings();

} // namespace mirabo
