/*
 * Converts a typing run to a checksummed little-endian image and back, and its time to a file name
 * and back. Both runLogImage overloads feed composeImage, one from a RunLog and one straight from
 * the live run. readRunLogImage takes the parts in the order they were written (header, document
 * name, lines, keys) and gives up at the first that does not fit. KeyTimes makes the times ascend,
 * which readKeys insists on.
 */
#include "replay/run_log.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace mirabo {
namespace {

constexpr uint8_t Magic[4] = {'M', 'R', 'B', 'L'};
// The one flag bit in use; readKeys refuses a key with any other bit set.
constexpr uint16_t AcceptedFlag = 1;

// FNV-1a (32-bit) taken a little-endian 32-bit word at a time, the last word filled up with zero
// bytes: a byte at a time, the checksum alone would cost more than the typing it logs.
uint32_t wordChecksum(const uint8_t* bytes, size_t size) {
  uint32_t hash = 2166136261u;
  size_t i = 0;
  for (; i + 4 <= size; i += 4)
    hash = (hash ^ (bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                    static_cast<uint32_t>(bytes[i + 3]) << 24)) *
           16777619u;
  if (i < size) {
    uint32_t word = 0;
    // For 6 bytes the loop above takes the first four, and this word holds bytes 4 and 5 in its
    // low half with zeros above.
    for (size_t k = 0; i + k < size; ++k) word |= static_cast<uint32_t>(bytes[i + k]) << (8 * k);
    hash = (hash ^ word) * 16777619u;
  }
  return hash;
}

// Writes forward into an image sized beforehand.
class Writer {
public:
  // Nothing here checks for the buffer's end: the size composeImage computes must match what it
  // writes exactly.
  explicit Writer(uint8_t* at) : at_(at) {}
  void u16(uint16_t v) {
    at_[0] = static_cast<uint8_t>(v);
    at_[1] = static_cast<uint8_t>(v >> 8);
    at_ += 2;
  }
  void u32(uint32_t v) {
    // The low half goes first, so 0x12345678 is stored as 78 56 34 12.
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
  }
  void units(std::u16string_view text) {
    for (char16_t unit : text) u16(unit);
  }

private:
  uint8_t* at_;
};

// Reads forward through an image, refusing to pass its end.
class Reader {
public:
  Reader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  bool u16(uint16_t& v) {
    // at_ does not pass size_, so the subtraction cannot wrap.
    if (size_ - at_ < 2) return false;
    v = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  bool u32(uint32_t& v) {
    uint16_t low = 0, high = 0;
    // Checking for all four bytes first means a refused read leaves the position where it was.
    if (size_ - at_ < 4 || !u16(low) || !u16(high)) return false;
    v = low | static_cast<uint32_t>(high) << 16;
    return true;
  }
  bool units(uint32_t count, std::u16string& out) {
    // Dividing the bytes left avoids doubling the count, which could overflow: 0x80000001 doubled
    // in 32 bits is 2.
    if ((size_ - at_) / 2 < count) return false;
    out.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      uint16_t unit = 0;
      u16(unit);
      out[i] = unit;
    }
    return true;
  }
  size_t left() const { return size_ - at_; }
  void seek(size_t at) { at_ = at; }

private:
  const uint8_t* bytes_;
  size_t size_;
  size_t at_ = 0;
};

bool readHeader(Reader& r, RunLog& log, uint32_t& lines, uint32_t& keys, uint32_t& nameUnits,
                uint32_t& checksum) {
  uint16_t version = 0, headerSize = 0;
  if (!r.u16(version) || !r.u16(headerSize)) return false;
  if (version != RunLogVersion || headerSize != RunLogHeaderSize) return false;
  // Walks the time as eight 16-bit values, relying on its fields lying side by side from wYear on;
  // composeImage writes them the same way.
  uint16_t* time = &log.time.wYear;
  for (int i = 0; i < 8; ++i)
    if (!r.u16(time[i])) return false;
  return r.u32(lines) && r.u32(keys) && r.u32(nameUnits) && r.u32(checksum);
}

bool readLines(Reader& r, uint32_t count, RunLog& log) {
  // Every line takes at least its two counts: a count beyond the bytes left is a lie.
  if (r.left() / 8 < count) return false;
  // Allocation waits until the count has been held against the bytes left, so a false count cannot
  // ask for a huge vector.
  log.lines.resize(count);
  for (LoggedLine& line : log.lines) {
    uint32_t display = 0, reading = 0;
    if (!r.u32(display) || !r.u32(reading)) return false;
    if (!r.units(display, line.displayText) || !r.units(reading, line.reading)) return false;
  }
  return true;
}

bool readKeys(Reader& r, uint32_t count, RunLog& log) {
  // The keys come last and must fill the rest exactly, 8 bytes each; trailing bytes are refused as
  // well as missing ones.
  if (r.left() != static_cast<size_t>(count) * 8) return false;
  log.keys.resize(count);
  uint32_t previous = 0;
  for (LoggedKey& key : log.keys) {
    uint16_t unit = 0, flags = 0;
    if (!r.u32(key.ms) || !r.u16(unit) || !r.u16(flags)) return false;
    // Equal times are allowed, as two keys can fall in the same millisecond; a step back is not.
    if (key.ms < previous || (flags & ~AcceptedFlag) != 0) return false;
    previous = key.ms;
    key.key = unit;
    key.accepted = (flags & AcceptedFlag) != 0;
  }
  return true;
}

bool validDate(const SystemTime& t) {
  return t.wYear >= 1601 && t.wYear <= 9999 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
         t.wDay <= 31 && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

// The tally's ticks as milliseconds since the run began, taken key by key in order. The run began
// when its first line was started; the tally's first key came at that moment.
class KeyTimes {
public:
  // A run without lines counts from its first key, and from 0 if there is no key either.
  KeyTimes(const TypingRun& run, const KeyTally& tally)
      : begin_(run.lines.empty() ? (tally.keysNoted() ? tally.keyAt(0).tick : 0)
                                 : run.lines.front()->startTick) {}
  // Depends on the calls before it, so it has to be called once per key, in order.
  LoggedKey next(const KeyTally::KeyEvent& event) {
    // Ticks wrap at 2^32; the difference stays right across the wrap.
    uint32_t ms = event.tick - begin_;
    // A difference in the upper half of the range means a tick before the beginning: 990 against
    // 1000 gives 4294967286. Such a key, or one earlier than its predecessor, takes the
    // predecessor's time.
    if (ms > 0x7FFFFFFFu || ms < previous_) ms = previous_;
    previous_ = ms;
    return {ms, event.key, event.accepted};
  }

private:
  uint32_t begin_;
  uint32_t previous_ = 0;
};

// The image from the lines and keys as the accessors give them, written into a buffer sized
// once: a run is stored from its lines and its tally without a copy of either.
template <typename LineAt, typename KeyAt>
std::vector<uint8_t> composeImage(const SystemTime& time, std::u16string_view documentName,
                                  size_t lineCount, LineAt lineAt, size_t keyCount, KeyAt keyAt) {
  size_t size = RunLogHeaderSize + documentName.size() * 2 + keyCount * 8;
  for (size_t i = 0; i < lineCount; ++i) {
    // lineAt is called twice per line, here for the size and below for the text, and must give the
    // same answer both times.
    const auto [display, reading] = lineAt(i);
    size += 8 + (display.size() + reading.size()) * 2;
  }
  std::vector<uint8_t> out(size);
  std::memcpy(out.data(), Magic, sizeof Magic);
  Writer w(out.data() + sizeof Magic);
  w.u16(RunLogVersion);
  w.u16(static_cast<uint16_t>(RunLogHeaderSize));
  const uint16_t* t = &time.wYear;
  for (int i = 0; i < 8; ++i) w.u16(t[i]);
  w.u32(static_cast<uint32_t>(lineCount));
  w.u32(static_cast<uint32_t>(keyCount));
  w.u32(static_cast<uint32_t>(documentName.size()));
  w.u32(0); // the checksum, once the rest is written
  w.units(documentName);
  for (size_t i = 0; i < lineCount; ++i) {
    const auto [display, reading] = lineAt(i);
    w.u32(static_cast<uint32_t>(display.size()));
    w.u32(static_cast<uint32_t>(reading.size()));
    w.units(display);
    w.units(reading);
  }
  for (size_t i = 0; i < keyCount; ++i) {
    // keyAt is called exactly once per key and in ascending order, because the live run's version
    // advances a KeyTimes with each call.
    const LoggedKey key = keyAt(i);
    w.u32(key.ms);
    w.u16(key.key);
    w.u16(key.accepted ? AcceptedFlag : 0);
  }
  // The checksum's place follows from the fields before it: 4 bytes of magic, 2 + 2 for version
  // and header size, 16 of time and 12 of counts make 36. It covers just the bytes after the
  // header.
  Writer(out.data() + 36).u32(wordChecksum(out.data() + RunLogHeaderSize, size - RunLogHeaderSize));
  return out;
}

} // namespace

RunLog runLogOf(const TypingRun& run, const KeyTally& tally, const SystemTime& time,
                std::u16string_view documentName) {
  RunLog log;
  log.time = time;
  log.documentName = documentName;
  log.lines.reserve(run.lines.size());
  for (const auto& line : run.lines)
    log.lines.push_back({std::u16string(line->displayText()), std::u16string(line->reading())});
  KeyTimes times(run, tally);
  log.keys.reserve(tally.keysNoted());
  for (size_t i = 0; i < tally.keysNoted(); ++i) log.keys.push_back(times.next(tally.keyAt(i)));
  return log;
}

std::vector<uint8_t> runLogImage(const RunLog& log) {
  return composeImage(
      log.time, log.documentName, log.lines.size(),
      [&](size_t i) {
        // The explicit pair of views keeps the strings from being copied; they point into log,
        // which outlives the call.
        return std::pair<std::u16string_view, std::u16string_view>(log.lines[i].displayText,
                                                                   log.lines[i].reading);
      },
      log.keys.size(), [&](size_t i) { return log.keys[i]; });
}

std::vector<uint8_t> runLogImage(const TypingRun& run, const KeyTally& tally,
                                 const SystemTime& time, std::u16string_view documentName) {
  KeyTimes times(run, tally);
  return composeImage(
      time, documentName, run.lines.size(),
      [&](size_t i) {
        return std::pair<std::u16string_view, std::u16string_view>(run.lines[i]->displayText(),
                                                                   run.lines[i]->reading());
      },
      tally.keysNoted(), [&](size_t i) { return times.next(tally.keyAt(i)); });
}

std::optional<RunLog> readRunLogImage(const uint8_t* bytes, size_t size) {
  // The lower bound guarantees a whole header, so the reads and the subtraction of its size below
  // stay within the image.
  if (!bytes || size < RunLogHeaderSize || size > RunLogMaxBytes) return std::nullopt;
  if (std::memcmp(bytes, Magic, 4) != 0) return std::nullopt;
  Reader r(bytes, size);
  r.seek(4);
  RunLog log;
  uint32_t lines = 0, keys = 0, nameUnits = 0, checksum = 0;
  if (!readHeader(r, log, lines, keys, nameUnits, checksum)) return std::nullopt;
  // The counts lie in the header, outside the checksum, so each is still checked against the bytes
  // left before use.
  if (checksum != wordChecksum(bytes + RunLogHeaderSize, size - RunLogHeaderSize))
    return std::nullopt;
  // Besides refusing a false key count early, this bounds it so that the multiplication by 8 in
  // readKeys cannot overflow.
  if (r.left() / 8 < keys || !r.units(nameUnits, log.documentName)) return std::nullopt;
  if (!readLines(r, lines, log) || !readKeys(r, keys, log)) return std::nullopt;
  return log;
}

std::u16string runLogFileName(const SystemTime& t) {
  char text[32];
  // The remainders hold each field to its width, so the name has 23 characters and fits the
  // buffer. Zero padding (9:05:03 becomes 090503) makes names sort by time.
  std::snprintf(text, sizeof text, "%04u%02u%02u-%02u%02u%02u-%03u.run", t.wYear % 10000u,
                t.wMonth % 100u, t.wDay % 100u, t.wHour % 100u, t.wMinute % 100u, t.wSecond % 100u,
                t.wMilliseconds % 1000u);
  return std::u16string(text, text + std::strlen(text));
}

std::optional<SystemTime> runLogTimeOf(std::u16string_view name) {
  constexpr std::u16string_view Pattern = u"dddddddd-dddddd-ddd.run";
  if (name.size() != Pattern.size()) return std::nullopt;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool digit = name[i] >= u'0' && name[i] <= u'9';
    // A d in the pattern accepts any digit; every other character must match exactly.
    if (Pattern[i] == u'd' ? !digit : name[i] != Pattern[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t digits) {
    uint16_t v = 0;
    // At most four digits are read, so the value stays within 9999 and fits 16 bits.
    for (size_t i = 0; i < digits; ++i) v = static_cast<uint16_t>(v * 10 + (name[at + i] - u'0'));
    return v;
  };
  SystemTime t{};
  t.wYear = number(0, 4);
  t.wMonth = number(4, 2);
  t.wDay = number(6, 2);
  t.wHour = number(9, 2);
  t.wMinute = number(11, 2);
  t.wSecond = number(13, 2);
  t.wMilliseconds = number(16, 3);
  // Digits alone are not enough: a month of 13 matches the pattern and is refused here.
  if (!validDate(t)) return std::nullopt;
  return t;
}

bool sameTime(const SystemTime& a, const SystemTime& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

} // namespace mirabo
