// A document's head from any bytes, a result entered into its best three, the texts the records
// dialog shows of each entry, and a head made from any title.
#include <cstring>

#include "docs/document.h"
#include "engine/utf.h"
#include "records/history_format.h"
#include "records/record_store.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

void checkEntryTexts(const DocumentBest& best) {
  for (const auto& text :
       {formatRecordDate(best.timestamp), formatAccuracy(best.accuracy),
        formatDuration(best.elapsedMs, true), formatCount(best.misses), formatSpeed(best.speed)}) {
    FUZZ_CHECK(!text.empty() && text.size() < 64);
  }
}

void checkInsertion(const DocumentHeader& before, const DocumentHeader& after,
                    const DocumentBest& entry, bool entered) {
  if (!entered) {
    // An entry that is turned away must leave the whole header as it was, byte for byte.
    FUZZ_CHECK(std::memcmp(&before, &after, sizeof before) == 0);
    return;
  }
  // Works out independently the first slot slower than the entry. A tie goes below its equal: with
  // 300, 200 and 0 stored, an entry of 200 skips two slots and lands at index 2, and the 0 drops
  // out.
  int at = 0;
  // Non-finite speeds count as 0, in the file and in the entry.
  while (at < DocumentBestSlots &&
         !(finiteOrZero(before.best[at].speed) < finiteOrZero(entry.speed)))
    ++at;
  FUZZ_CHECK(at < DocumentBestSlots);
  FUZZ_CHECK(std::memcmp(&after.best[at], &entry, sizeof entry) == 0);
  // Slots are compared as bytes because a stored speed may be NaN, which never equals itself.
  // Those above the entry stay put and those below move down one, the last falling out.
  for (int i = 0; i < at; ++i)
    FUZZ_CHECK(std::memcmp(&after.best[i], &before.best[i], sizeof entry) == 0);
  for (int i = at + 1; i < DocumentBestSlots; ++i)
    FUZZ_CHECK(std::memcmp(&after.best[i], &before.best[i - 1], sizeof entry) == 0);
  FUZZ_CHECK(std::memcmp(&after.title, &before.title, sizeof before.title) == 0);
  FUZZ_CHECK(after.lineCount == before.lineCount);
}

void checkMadeHead(std::u16string_view title, uint32_t lineCount) {
  const DocumentHeader head = makeDocumentHeader(title, lineCount);
  FUZZ_CHECK(std::memcmp(head.magic, DocumentMagic, sizeof head.magic) == 0);
  FUZZ_CHECK(head.title[DocumentTitleUnits - 1] == u'\0');
  FUZZ_CHECK(head.lineCount == lineCount);
  size_t units = 0;
  while (units < DocumentTitleUnits && head.title[units] != u'\0') ++units;
  // The stored title is the typed one up to its first NUL, cut only between characters.
  FUZZ_CHECK(std::u16string_view(head.title, units) == title.substr(0, units));
  // Only a title that was cut is tested; the second bound also keeps title[units] in range. If the
  // limit falls inside a surrogate pair, both halves have to be left out.
  if (units > 0 && units < title.size())
    FUZZ_CHECK(!(isHighSurrogate(title[units - 1]) && isLowSurrogate(title[units])));

  DocumentHeader read;
  FUZZ_CHECK(readDocumentHeader(&head, sizeof head, read));
  FUZZ_CHECK(std::memcmp(&read, &head, sizeof head) == 0);
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  DocumentHeader header;
  const bool isDocument = readDocumentHeader(data, size, header);
  // Size is tested first so that memcmp never reads past a short input. Size and magic alone
  // decide, so the slots of an accepted header can hold any bit pattern.
  FUZZ_CHECK(isDocument == (size >= sizeof header && std::memcmp(data, DocumentMagic, 8) == 0));
  if (isDocument) FUZZ_CHECK(std::memcmp(&header, data, sizeof header) == 0);
  for (const DocumentBest& best : header.best) checkEntryTexts(best);

  // Bytes that made a header are not used twice; without one, the whole input feeds the values
  // below.
  FuzzedDataProvider rest(data + (isDocument ? sizeof header : 0),
                          size - (isDocument ? sizeof header : 0));
  DocumentBest entry{};
  entry.timestamp = {2026, 12, 2, 22, 9, 30, 0, 0};
  // Both forms are finite, so a NaN or infinite speed can come only from the header's own slots.
  entry.speed = rest.ConsumeBool() ? rest.ConsumeFloatingPoint<double>()
                                   : rest.ConsumeFloatingPointInRange(0.0, 2000.0);
  entry.accuracy = rest.ConsumeProbability<double>();
  entry.keystrokes = rest.ConsumeIntegral<int32_t>();
  entry.misses = rest.ConsumeIntegral<int32_t>();
  entry.elapsedMs = rest.ConsumeIntegral<uint32_t>();
  // Copied first because insertDocumentBest changes header in place.
  const DocumentHeader before = header;
  const bool entered = insertDocumentBest(header, entry);
  checkInsertion(before, header, entry, entered);
  for (const DocumentBest& best : header.best) checkEntryTexts(best);

  const uint32_t lineCount = rest.ConsumeIntegral<uint32_t>();
  checkMadeHead(fuzz::remainingUnits(rest), lineCount);
  return 0;
}
