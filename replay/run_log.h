#pragma once
// The keystroke log of a stored run: every key with its time since the run began and whether it
// was accepted, together with the run's lines (display text and reading), so that the run can be
// played again, raced and measured after its document is gone. One file per stored run in
// "Runs" beside the executable, named after the time of its Record.bin slot.
//
// The file, little-endian:
//   offset size
//   0      4    magic "MRBL"
//   4      2    version, 1
//   6      2    header size, 40
//   8      16   the run's time: the SYSTEMTIME of its Record.bin slot
//   24     4    L, the number of lines
//   28     4    K, the number of keys
//   32     4    D, the UTF-16 units of the document's file name (0 for a new text)
//   36     4    FNV-1a (32 bit) of everything after the header, taken a little-endian 32-bit
//                word at a time (the last word filled up with zero bytes)
//   40     D x 2         the document's file name
//   ...    per line:     display units (u32), reading units (u32), then the display text and
//                        the reading (UTF-16, no terminators)
//   ...    K x 8         per key: milliseconds since the run began (u32, never decreasing),
//                        the key (u16), flags (u16: 1 accepted)
//
// A log is believed only when its length is exactly what its counts give and its checksum
// matches; anything else is a damaged or foreign file and is ignored.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/key_stats.h"
#include "engine/typing_run.h"

namespace mirabo {

inline constexpr uint16_t RunLogVersion = 1;
inline constexpr size_t RunLogHeaderSize = 40;
// Larger than any run a person types (a million lines of 。 is still under it); a longer file is
// not read at all.
inline constexpr size_t RunLogMaxBytes = 64u * 1024 * 1024;

struct LoggedLine {
  std::u16string displayText;
  std::u16string reading;
};

struct LoggedKey {
  uint32_t ms; // since the run began: the run's first key is at 0 or just after
  char16_t key;
  bool accepted;
};

struct RunLog {
  SystemTime time{};
  std::u16string documentName;
  std::vector<LoggedLine> lines;
  std::vector<LoggedKey> keys;
};

// The log of a run from the keys its tally noted; times count from the start of its first line.
RunLog runLogOf(const TypingRun& run, const KeyTally& tally, const SystemTime& time,
                std::u16string_view documentName);

std::vector<uint8_t> runLogImage(const RunLog& log);
// The image of runLogOf(run, tally, ...), composed from the run and its tally directly: what is
// written when a run is stored.
std::vector<uint8_t> runLogImage(const TypingRun& run, const KeyTally& tally,
                                 const SystemTime& time, std::u16string_view documentName);
// None for an image that is damaged, truncated, too long or not of this format and version.
std::optional<RunLog> readRunLogImage(const uint8_t* bytes, size_t size);

// "20261226-054012-123.run" for 2026-12-26 05:40:12.123.
std::u16string runLogFileName(const SystemTime& time);
// The time a file name stands for; none for any other name.
std::optional<SystemTime> runLogTimeOf(std::u16string_view fileName);
bool sameTime(const SystemTime& a, const SystemTime& b);

} // namespace mirabo
