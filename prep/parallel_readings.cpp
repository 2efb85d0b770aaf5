#include "prep/parallel_readings.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <new>

namespace mirabo {

ParallelReadings::ParallelReadings(const SentenceList& sentences, ReadingService& service,
                                   unsigned threads)
    : sentences_(sentences) {
  const int32_t count = sentences.sentenceCount();
  if (threads < 2 || count < ParallelReadingsMinSentences) return;
  std::vector<std::unique_ptr<ReadingService>> workers;
  for (unsigned t = 0; t < threads; ++t) {
    std::unique_ptr<ReadingService> worker = service.worker();
    if (!worker) break;
    workers.push_back(std::move(worker));
  }
  if (workers.size() < 2) return;
  chunks_ = (count + ParallelReadingsChunk - 1) / ParallelReadingsChunk;
  readings_.resize(static_cast<size_t>(chunks_));
  chunkDone_ = std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(chunks_));
  for (int32_t c = 0; c < chunks_; ++c) chunkDone_[static_cast<size_t>(c)] = false;
  // A thread the system refuses leaves the work to those that started (or, with none, to the
  // caller's own thread): the object must never be left half made with threads running.
  for (auto& worker : workers) {
    try {
      threads_.emplace_back([this, w = std::move(worker)]() mutable { work(std::move(w)); });
    } catch (const std::exception&) {
      break;
    }
  }
}

ParallelReadings::~ParallelReadings() {
  stop_ = true;
  for (std::thread& t : threads_) t.join();
}

unsigned ParallelReadings::machineThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

void ParallelReadings::readChunk(ReadingService& service, int32_t chunk, std::u16string& reading) {
  const int32_t first = chunk * ParallelReadingsChunk;
  const int32_t last = std::min(first + ParallelReadingsChunk, sentences_.sentenceCount());
  ChunkReadings& out = readings_[static_cast<size_t>(chunk)];
  out.ends.reserve(static_cast<size_t>(last - first));
  for (int32_t i = first; i < last; ++i) {
    if (service.readingOf(sentences_.sentence(i), reading)) out.text += reading;
    out.ends.push_back(static_cast<uint32_t>(out.text.size()));
  }
}

void ParallelReadings::work(std::unique_ptr<ReadingService> service) {
  std::u16string reading; // kept from sentence to sentence, so that it rarely grows
  while (!stop_) {
    const int32_t chunk = nextChunk_++;
    if (chunk >= chunks_) return;
    try {
      readChunk(*service, chunk, reading);
    } catch (const std::bad_alloc&) {
      // The chunk is never done: the thread that takes the lines is told instead.
      outOfMemory_ = true;
      stop_ = true;
      chunkRead_.notify_all();
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      chunkDone_[static_cast<size_t>(chunk)].store(true, std::memory_order_release);
    }
    chunkRead_.notify_all();
  }
}

bool ParallelReadings::take(int32_t i, std::u16string& reading, int waitMs) {
  std::atomic<bool>& done = chunkDone_[static_cast<size_t>(i / ParallelReadingsChunk)];
  if (!done.load(std::memory_order_acquire)) {
    std::unique_lock<std::mutex> lock(mutex_);
    chunkRead_.wait_for(lock, std::chrono::milliseconds(waitMs),
                        [&] { return done.load(std::memory_order_acquire) || outOfMemory_; });
    if (!done.load(std::memory_order_acquire)) {
      if (outOfMemory_) throw std::bad_alloc();
      return false;
    }
  }
  ChunkReadings& chunk = readings_[static_cast<size_t>(i / ParallelReadingsChunk)];
  const size_t k = static_cast<size_t>(i % ParallelReadingsChunk);
  const uint32_t begin = k == 0 ? 0 : chunk.ends[k - 1];
  reading.assign(chunk.text, begin, chunk.ends[k] - begin);
  // The chunk's memory goes back once its last line is taken.
  if (k + 1 == chunk.ends.size()) chunk = ChunkReadings{};
  return true;
}

} // namespace mirabo
