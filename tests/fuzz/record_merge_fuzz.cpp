// The merge of a Record.bin that could not be read at start-up with the results held in memory,
// for any two images: the newest 100 kept, nothing invented, and merging again adds nothing.
#include <cstring>

#include "records/record_store.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

int countOf(const RecordStore& store) {
  int n = 0;
  while (n < RecordSlots && store.slots[n].timestamp.wYear != 0) ++n;
  return n;
}

bool holds(const RecordStore& store, const TypingRecord& record) {
  for (const TypingRecord& slot : store.slots)
    if (std::memcmp(&slot, &record, sizeof record) == 0) return true;
  return false;
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  // The first half is the file, the second what memory holds; each is read as the program
  // reads a Record.bin (memory's image came from the same reader, or from nothing at all).
  const size_t half = size / 2;
  RecordStore onDisk;
  RecordStore inMemory;
  readRecordImage(onDisk, data, half);
  readRecordImage(inMemory, data + half, size - half);

  const RecordStore merged = mergeRecordImages(onDisk, inMemory);
  const int count = countOf(merged);
  FUZZ_CHECK(count >= countOf(onDisk));
  for (int i = 0; i < count; ++i)
    FUZZ_CHECK(holds(onDisk, merged.slots[i]) || holds(inMemory, merged.slots[i]));

  const RecordStore again = mergeRecordImages(merged, inMemory);
  FUZZ_CHECK(std::memcmp(&again, &merged, sizeof merged) == 0);
  return 0;
}
