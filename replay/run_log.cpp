#include "replay/run_log.h"

#include <cstdio>
#include <cstring>

namespace mirabo {
namespace {

constexpr uint8_t Magic[4] = {'M', 'R', 'B', 'L'};
constexpr uint16_t AcceptedFlag = 1;

uint32_t fnv1a(const uint8_t* bytes, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v));
  put16(out, static_cast<uint16_t>(v >> 16));
}
void putUnits(std::vector<uint8_t>& out, std::u16string_view text) {
  for (char16_t unit : text) put16(out, unit);
}
void set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Reads forward through an image, refusing to pass its end.
class Reader {
public:
  Reader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  bool u16(uint16_t& v) {
    if (size_ - at_ < 2) return false;
    v = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  bool u32(uint32_t& v) {
    uint16_t low = 0, high = 0;
    if (size_ - at_ < 4 || !u16(low) || !u16(high)) return false;
    v = low | static_cast<uint32_t>(high) << 16;
    return true;
  }
  bool units(uint32_t count, std::u16string& out) {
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
  uint16_t* time = &log.time.wYear;
  for (int i = 0; i < 8; ++i)
    if (!r.u16(time[i])) return false;
  return r.u32(lines) && r.u32(keys) && r.u32(nameUnits) && r.u32(checksum);
}

bool readLines(Reader& r, uint32_t count, RunLog& log) {
  // Every line takes at least its two counts: a count beyond the bytes left is a lie.
  if (r.left() / 8 < count) return false;
  log.lines.resize(count);
  for (LoggedLine& line : log.lines) {
    uint32_t display = 0, reading = 0;
    if (!r.u32(display) || !r.u32(reading)) return false;
    if (!r.units(display, line.displayText) || !r.units(reading, line.reading)) return false;
  }
  return true;
}

bool readKeys(Reader& r, uint32_t count, RunLog& log) {
  if (r.left() != static_cast<size_t>(count) * 8) return false;
  log.keys.resize(count);
  uint32_t previous = 0;
  for (LoggedKey& key : log.keys) {
    uint16_t unit = 0, flags = 0;
    if (!r.u32(key.ms) || !r.u16(unit) || !r.u16(flags)) return false;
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

} // namespace

RunLog runLogOf(const TypingRun& run, const KeyTally& tally, const SystemTime& time,
                std::u16string_view documentName) {
  RunLog log;
  log.time = time;
  log.documentName = documentName;
  log.lines.reserve(run.lines.size());
  for (const auto& line : run.lines)
    log.lines.push_back({std::u16string(line->displayText()), std::u16string(line->reading())});
  // The run began when its first line was started; the tally's first key came at that moment.
  const uint32_t begin = run.lines.empty() ? (tally.keysNoted() ? tally.keyAt(0).tick : 0)
                                           : run.lines.front()->startTick;
  log.keys.reserve(tally.keysNoted());
  uint32_t previous = 0;
  for (size_t i = 0; i < tally.keysNoted(); ++i) {
    const KeyTally::KeyEvent event = tally.keyAt(i);
    // Ticks wrap at 2^32; the difference stays right across the wrap.
    uint32_t ms = event.tick - begin;
    if (ms > 0x7FFFFFFFu || ms < previous) ms = previous;
    previous = ms;
    log.keys.push_back({ms, event.key, event.accepted});
  }
  return log;
}

std::vector<uint8_t> runLogImage(const RunLog& log) {
  std::vector<uint8_t> out;
  size_t size = RunLogHeaderSize + log.documentName.size() * 2 + log.keys.size() * 8;
  for (const LoggedLine& line : log.lines)
    size += 8 + (line.displayText.size() + line.reading.size()) * 2;
  out.reserve(size);
  for (uint8_t byte : Magic) out.push_back(byte);
  put16(out, RunLogVersion);
  put16(out, static_cast<uint16_t>(RunLogHeaderSize));
  const uint16_t* time = &log.time.wYear;
  for (int i = 0; i < 8; ++i) put16(out, time[i]);
  put32(out, static_cast<uint32_t>(log.lines.size()));
  put32(out, static_cast<uint32_t>(log.keys.size()));
  put32(out, static_cast<uint32_t>(log.documentName.size()));
  put32(out, 0); // checksum, below
  putUnits(out, log.documentName);
  for (const LoggedLine& line : log.lines) {
    put32(out, static_cast<uint32_t>(line.displayText.size()));
    put32(out, static_cast<uint32_t>(line.reading.size()));
    putUnits(out, line.displayText);
    putUnits(out, line.reading);
  }
  for (const LoggedKey& key : log.keys) {
    put32(out, key.ms);
    put16(out, key.key);
    put16(out, key.accepted ? AcceptedFlag : 0);
  }
  set32(out, 36, fnv1a(out.data() + RunLogHeaderSize, out.size() - RunLogHeaderSize));
  return out;
}

std::optional<RunLog> readRunLogImage(const uint8_t* bytes, size_t size) {
  if (!bytes || size < RunLogHeaderSize || size > RunLogMaxBytes) return std::nullopt;
  if (std::memcmp(bytes, Magic, 4) != 0) return std::nullopt;
  Reader r(bytes, size);
  r.seek(4);
  RunLog log;
  uint32_t lines = 0, keys = 0, nameUnits = 0, checksum = 0;
  if (!readHeader(r, log, lines, keys, nameUnits, checksum)) return std::nullopt;
  if (checksum != fnv1a(bytes + RunLogHeaderSize, size - RunLogHeaderSize)) return std::nullopt;
  if (r.left() / 8 < keys || !r.units(nameUnits, log.documentName)) return std::nullopt;
  if (!readLines(r, lines, log) || !readKeys(r, keys, log)) return std::nullopt;
  return log;
}

std::u16string runLogFileName(const SystemTime& t) {
  char text[32];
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
    if (Pattern[i] == u'd' ? !digit : name[i] != Pattern[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t digits) {
    uint16_t v = 0;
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
  if (!validDate(t)) return std::nullopt;
  return t;
}

bool sameTime(const SystemTime& a, const SystemTime& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

} // namespace mirabo
