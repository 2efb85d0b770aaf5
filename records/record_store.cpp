#include "records/record_store.h"

#include <cmath>
#include <cstring>
#include <iterator>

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

RecordStore mergeRecordImages(const RecordStore& onDisk, const RecordStore& inMemory) {
  RecordStore merged = onDisk;
  if (!hasDefaultStartKey(inMemory)) {
    std::memcpy(&merged, &inMemory, offsetof(RecordStore, slots));
  }
  int diskCount = firstEmptySlot(onDisk);
  int memoryCount = firstEmptySlot(inMemory);
  for (int i = 0; i < memoryCount; ++i) {
    const TypingRecord& record = inMemory.slots[i];
    if (!holdsRecord(onDisk, diskCount, record)) {
      nextSlot(merged) = record;
    }
  }
  return merged;
}

} // namespace mirabo
