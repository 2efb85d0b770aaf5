#include "records/record_store.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "records/stats.h"

namespace mirabo {

namespace {

constexpr uint32_t VkF3 = 0x72;
constexpr uint32_t ModControl = 2;
constexpr char16_t DefaultStartKeyText[] = u"Ctrl + F3";

int firstEmptySlot(const RecordStore& store) {
  for (int i = 0; i < RecordSlots; ++i) {
    if (store.slots[i].timestamp.wYear == 0) {
      return i;
    }
  }
  return RecordSlots;
}

bool sameRecord(const TypingRecord& a, const TypingRecord& b) {
  return std::memcmp(&a, &b, sizeof(TypingRecord)) == 0;
}

bool holdsRecord(const RecordStore& store, int count, const TypingRecord& record) {
  for (int i = 0; i < count; ++i) {
    if (sameRecord(store.slots[i], record)) {
      return true;
    }
  }
  return false;
}

// The slot the next result goes into; a full store first drops its oldest result.
TypingRecord& nextSlot(RecordStore& store) {
  int target = firstEmptySlot(store);
  if (target < RecordSlots) {
    return store.slots[target];
  }
  std::memmove(&store.slots[0], &store.slots[1], sizeof(TypingRecord) * (RecordSlots - 1));
  return store.slots[RecordSlots - 1];
}

bool hasDefaultStartKey(const RecordStore& store) {
  return store.startKeyCode == VkF3 && store.startKeyModifiers == ModControl &&
         std::memcmp(store.startKeyText, DefaultStartKeyText, sizeof(DefaultStartKeyText)) == 0;
}

} // namespace

double finiteOrZero(double value) {
  return std::isfinite(value) ? value : 0.0;
}

void readRecordImage(RecordStore& store, const void* bytes, size_t size) {
  std::memset(&store, 0, sizeof(store));
  if (bytes != nullptr) {
    std::memcpy(&store, bytes, size < sizeof(store) ? size : sizeof(store));
  }
  // A foreign file may fill the text without a terminator; every reader of it expects one.
  store.startKeyText[std::size(store.startKeyText) - 1] = u'\0';
  applyDefaultStartKey(store);
}

void applyDefaultStartKey(RecordStore& store) {
  if (store.startKeyCode != 0) {
    return;
  }
  store.startKeyCode = VkF3;
  store.startKeyModifiers = ModControl;
  std::memset(store.startKeyText, 0, sizeof(store.startKeyText));
  std::memcpy(store.startKeyText, DefaultStartKeyText, sizeof(DefaultStartKeyText));
}

void storeResult(TypingRecord& record, const RunTotals& totals, const SystemTime& now) {
  record.timestamp = now;
  record.speed = totals.speed;
  record.accuracy = totals.accuracy;
  record.keystrokes = totals.keystrokes;
  record.misses = totals.misses;
  record.elapsedMs = totals.elapsedMs;
}

bool appendRecord(RecordStore& store, SkillStats& stats, bool runFinished, const RunTotals& totals,
                  const SystemTime& now) {
  if (!runFinished || totals.keystrokes < MinRecordKeystrokes) {
    return false;
  }
  storeResult(nextSlot(store), totals, now);
  computeStats(store, stats);
  return true;
}

// Cuts the list to the newest RecordSlots results without losing one held in memory: first the
// oldest results that memory does not hold, then the oldest that have a copy further on (there
// is one whenever more results than slots are left, since memory holds at most RecordSlots).
// Merging again then finds every result of memory in the file and adds nothing.
void keepNewest(std::vector<TypingRecord>& results, const RecordStore& inMemory, int memoryCount) {
  while (results.size() > static_cast<size_t>(RecordSlots)) {
    auto drop = std::find_if(results.begin(), results.end(), [&](const TypingRecord& r) {
      return !holdsRecord(inMemory, memoryCount, r);
    });
    if (drop == results.end()) {
      drop = std::find_if(results.begin(), results.end(), [&](const TypingRecord& r) {
        return std::count_if(results.begin(), results.end(),
                             [&](const TypingRecord& other) { return sameRecord(r, other); }) > 1;
      });
    }
    if (drop == results.end()) drop = results.begin();
    results.erase(drop);
  }
}

RecordStore mergeRecordImages(const RecordStore& onDisk, const RecordStore& inMemory) {
  RecordStore merged = onDisk;
  if (!hasDefaultStartKey(inMemory)) {
    std::memcpy(&merged, &inMemory, offsetof(RecordStore, slots));
  }
  const int diskCount = firstEmptySlot(onDisk);
  const int memoryCount = firstEmptySlot(inMemory);
  // The file's results, then those of memory that it lacks. Built apart from the image: adding
  // them one by one into its first empty slots made a foreign file's results behind a gap count
  // again halfway through, and a full image then dropped a result typed in this session.
  std::vector<TypingRecord> results(onDisk.slots, onDisk.slots + diskCount);
  for (int i = 0; i < memoryCount; ++i) {
    if (!holdsRecord(onDisk, diskCount, inMemory.slots[i])) results.push_back(inMemory.slots[i]);
  }
  if (results.size() == static_cast<size_t>(diskCount)) {
    return merged;
  }
  keepNewest(results, inMemory, memoryCount);
  // Slots behind the results keep the file's bytes, as when a result fills a gap.
  std::copy(results.begin(), results.end(), merged.slots);
  return merged;
}

} // namespace mirabo
