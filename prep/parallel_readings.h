#pragma once
// The readings of a long text's sentences made on several threads at once, each with a worker
// of the preparation's reading service (its own analyzer over the shared dictionary). The
// sentences are handed out in chunks in text order, and taken back in that order by the thread
// that adds the lines, so the run is the one a single thread makes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "prep/reading_service.h"
#include "prep/sentence_splitter.h"

namespace mirabo {

// Below this many sentences one thread is done before more would have started.
inline constexpr int32_t ParallelReadingsMinSentences = 256;
inline constexpr int32_t ParallelReadingsChunk = 32;

class ParallelReadings {
public:
  // Starts up to threads workers over the list's sentences; none when the service has no
  // workers, the text is short or only one thread is wanted.
  ParallelReadings(const SentenceList& sentences, ReadingService& service, unsigned threads);
  // Stops the workers after the chunk each is reading (a cancelled preparation) and waits.
  ~ParallelReadings();
  ParallelReadings(const ParallelReadings&) = delete;
  ParallelReadings& operator=(const ParallelReadings&) = delete;

  bool running() const { return !threads_.empty(); }
  // Sentence i's reading, waiting at most waitMs for its chunk; false when it is not read yet
  // (the caller returns to its message loop and asks again). Sentences are taken in order.
  // Throws std::bad_alloc when a worker ran out of memory, as a reading on this thread would.
  bool take(int32_t i, std::u16string& reading, int waitMs);

  // The threads worth starting on this machine: one a core, at most eight.
  static unsigned machineThreads();

private:
  void work(std::unique_ptr<ReadingService> service);
  void readChunk(ReadingService& service, int32_t chunk, std::u16string& reading);

  // A chunk's readings one after the other: a worker allocates per chunk, not per sentence,
  // since under Wine every allocation waits for the one heap's lock.
  struct ChunkReadings {
    std::u16string text;
    std::vector<uint32_t> ends;
  };

  const SentenceList& sentences_;
  std::vector<ChunkReadings> readings_;
  std::unique_ptr<std::atomic<bool>[]> chunkDone_;
  int32_t chunks_ = 0;
  std::atomic<int32_t> nextChunk_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> outOfMemory_{false};
  std::mutex mutex_;
  std::condition_variable chunkRead_;
  std::vector<std::thread> threads_;
};

} // namespace mirabo
