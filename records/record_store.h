#pragma once
// The history file Record.bin: the start key and the last 100 results, an exact 5008-byte
// little-endian image with no header.
#include <cstddef>
#include <cstdint>

#include "engine/clock.h"
#include "engine/run_totals.h"

namespace mirabo {

inline constexpr int RecordSlots = 100;
inline constexpr int MinRecordKeystrokes = 100;

struct TypingRecord {
  SystemTime timestamp; // wYear 0 marks an empty slot
  double speed;
  double accuracy;
  int32_t keystrokes;
  int32_t misses;
  uint32_t elapsedMs;
  uint32_t reserved;
};
static_assert(sizeof(TypingRecord) == 48);
static_assert(offsetof(TypingRecord, speed) == 16);
static_assert(offsetof(TypingRecord, accuracy) == 24);
static_assert(offsetof(TypingRecord, keystrokes) == 32);
static_assert(offsetof(TypingRecord, misses) == 36);
static_assert(offsetof(TypingRecord, elapsedMs) == 40);
static_assert(offsetof(TypingRecord, reserved) == 44);

struct RecordStore {
  uint32_t startKeyCode;      // virtual-key code; 0 means "not set"
  uint32_t startKeyModifiers; // MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4
  char16_t startKeyText[100];
  TypingRecord slots[RecordSlots];
};
static_assert(sizeof(RecordStore) == 5008);
static_assert(offsetof(RecordStore, startKeyModifiers) == 4);
static_assert(offsetof(RecordStore, startKeyText) == 8);
static_assert(offsetof(RecordStore, slots) == 208);

struct SkillStats;

// Fills store from the bytes of a Record.bin (any length; missing bytes stay zero) and supplies
// the default start key, Ctrl + F3, when startKeyCode is 0.
void readRecordImage(RecordStore& store, const void* bytes, size_t size);
void applyDefaultStartKey(RecordStore& store);

// The one rule for a value that is not a finite number (an infinite or NaN speed in a foreign
// Record.bin, or a figure that overflows on the way): it counts as 0, in the statistics, the
// history texts, the graph and the CSV lines alike.
double finiteOrZero(double value);
// A stored result's speed and accuracy as every figure takes them, under that rule.
inline double recordSpeed(const TypingRecord& record) {
  return finiteOrZero(record.speed);
}
inline double recordAccuracy(const TypingRecord& record) {
  return finiteOrZero(record.accuracy);
}

// Writes a run's totals and the time into record; its reserved word keeps its bytes.
void storeResult(TypingRecord& record, const RunTotals& totals, const SystemTime& now);

// Stores a finished run's totals as the newest result (dropping the oldest when full) and
// recomputes stats. False, with nothing changed, for a run that is not finished or has fewer
// than MinRecordKeystrokes keystrokes. The caller saves the file when this answers true.
bool appendRecord(RecordStore& store, SkillStats& stats, bool runFinished, const RunTotals& totals,
                  const SystemTime& now);

// The image to write over a Record.bin that could not be read at start-up and can be read now:
// the file's results followed by the results held in memory that the file lacks (the newest 100
// kept), with the start key from memory when it was changed from the default, else the file's.
// Merging again with the written image gives that image again, for any two images, so every
// later save may merge as well. A result held in memory is never dropped for an older one.
RecordStore mergeRecordImages(const RecordStore& onDisk, const RecordStore& inMemory);

// What is known of the file between load and saves. contentsKnown is false when Record.bin
// existed but could not be opened or read at start-up (another program held it without sharing):
// every save then reads the file first and writes it back merged with this session's results
// (mergeRecordImages), and skips the write while the file still cannot be read, so a history the
// program never saw is never replaced. A missing file is created empty and counts as known.
// clearedUnread: the user cleared the history while the file was still unknown; the next save
// that can read the file clears the file's results before it merges, so that they do not come
// back at the next start.
// unsaved: the last save failed, so results are held that the file does not have; the next
// stored run and the exit try again; failureTold: the user has been told during this program run.
struct RecordFileState {
  bool contentsKnown = false;
  bool clearedUnread = false;
  bool unsaved = false;
  bool failureTold = false;
  // The close has written the results: the window's end need not write them again.
  bool savedAtExit = false;
};

} // namespace mirabo
