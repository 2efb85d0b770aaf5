/*
 * Builds timestamps, typing results and whole stores with fixed defaults, so a test names just the
 * figures it cares about; storeOf takes results made by recordOf, whose times come from timeOf.
 */
#pragma once
// Small builders shared by the record tests.
#include <cstring>
#include <vector>

#include "records/record_store.h"

namespace mirabo::recordtest {

inline SystemTime timeOf(uint16_t year, uint16_t second = 0) {
  SystemTime t{};
  t.wYear = year;
  t.wMonth = 12;
  t.wDay = 22;
  t.wSecond = second;
  return t;
}

inline TypingRecord recordOf(double speed, int32_t keystrokes, double accuracy = 1.0,
                             uint16_t second = 0) {
  TypingRecord r{};
  r.timestamp = timeOf(2026, second);
  r.speed = speed;
  r.accuracy = accuracy;
  r.keystrokes = keystrokes;
  r.elapsedMs = 60000;
  return r;
}

inline RecordStore storeOf(const std::vector<TypingRecord>& records) {
  RecordStore store{};
  applyDefaultStartKey(store);
  // Results past RecordSlots are dropped silently; slots not filled stay zero.
  for (size_t i = 0; i < records.size() && i < RecordSlots; ++i) {
    store.slots[i] = records[i];
  }
  return store;
}

template <typename T> void put(std::vector<unsigned char>& bytes, size_t offset, T value) {
  // The buffer only grows: a 4-byte value at offset 10 of an empty buffer makes it 14 bytes long,
  // zeros first.
  if (bytes.size() < offset + sizeof(T)) {
    bytes.resize(offset + sizeof(T));
  }
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

} // namespace mirabo::recordtest
