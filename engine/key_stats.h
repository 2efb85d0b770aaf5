#pragma once
// What the user mistypes and where they are slow: counts per letter the guide expected, per
// character of the reading, and per confusion (expected letter, key typed). One KeyStats holds a
// run's keys while it is typed and, merged run by run, the totals kept across runs.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/typing_run.h"

namespace mirabo {

// Letters are the printable ASCII characters, U+0020 to U+007E: everything a key can type.
inline constexpr char16_t FirstLetter = 0x20;
inline constexpr int LetterCount = 95;
// A typed key outside the letters (Enter, a kana from an IME) is one confusion target.
inline constexpr char16_t OtherKey = 0xFFFD;
inline constexpr int TypedKinds = LetterCount + 1;

// Times to a key fall into fixed buckets, so that medians can be taken over many runs: 20 ms
// wide below 600 ms, 50 ms wide up to 1500 ms, one bucket up to 2000 ms and one beyond.
inline constexpr int TimeBuckets = 50;
struct TimeBucket {
  uint32_t lowMs;
  uint32_t widthMs; // 0 for the last bucket, which has no upper edge
};
int timeBucketOf(uint32_t ms);
TimeBucket timeBucket(int index);

struct LetterStats {
  uint32_t keys;   // keys typed while the guide expected this letter, or accepted as it
  uint32_t misses; // of those, keys that fitted no spelling
  uint32_t timed;  // accepted keys with a time since the previous key
  uint64_t timeSumMs;
  std::array<uint32_t, TimeBuckets> times;
};

struct KanaCount {
  uint32_t keys;
  uint32_t misses;
};

// The characters of readings that the counts distinguish: those a line can hold (the kana,
// symbols and full-width forms of the table, and printable ASCII), in four ranges of code units.
inline constexpr int KanaSlots = 768;
std::optional<int> kanaSlotOf(char16_t c);
char16_t kanaOfSlot(int slot);

struct KeyStats {
  std::array<LetterStats, LetterCount> letters{};
  std::array<KanaCount, KanaSlots> kana{};
  std::array<std::array<uint32_t, TypedKinds>, LetterCount> confusions{};
};

std::optional<int> letterIndex(char16_t c);
int typedIndex(char16_t key); // TypedKinds - 1 for a key outside the letters
char16_t typedOfIndex(int index);

// All keys counted: the sum of the letters' keys.
uint64_t countedKeys(const KeyStats& stats);
// Adds every count of run to totals; counts that would pass 2^32 stay at the maximum. A letter
// whose keys would pass it stops counting as a whole (its keys at the maximum, the rest as they
// were), so that its counts still agree as the file's reader demands.
void mergeKeyStats(KeyStats& totals, const KeyStats& run);

// Mean and median time to a key, in milliseconds, over the accepted keys with a time; none
// without any. The median is read from the buckets, linearly inside the one holding the middle
// key; in the last bucket it is that bucket's lower edge.
std::optional<double> meanTimeMs(const LetterStats& letter);
std::optional<double> medianTimeMs(const std::array<uint32_t, TimeBuckets>& times);

// Counts the keys of one run as the shell passes them to TypingRun::typeKey; it reads what the
// line already knows and leaves the matching alone. While the run is typed each key is only
// noted (its line, the place in the line's reading, the key, the time: a few bytes into room
// reserved at the start); the counts are made from the notes and the run's lines when the run is
// stored, so typing stays as fast as without them.
//
// An accepted key counts under the letter typed (in しゃ typed "sha" the "h" is a letter of the
// spelling the user chose, though the guide showed "sya"), a miss under the letter the guide
// expected, with the key as its confusion. Accepted keys are timed from the previous key.
class KeyTally {
public:
  // Forgets the previous run and makes room for about expectedKeys keys.
  void reset(size_t expectedKeys = 0);
  // Passes the key to the run and notes it.
  bool typeKey(TypingRun& run, char16_t key, uint32_t tick);
  // Adds the counts of the keys noted so far to stats; run is the run they were typed in.
  void addTo(KeyStats& stats, const TypingRun& run) const;
  KeyStats stats(const TypingRun& run) const;
  size_t keysNoted() const { return notes_.size(); }
  // The keys noted so far, in the order typed: the one stream that the weak-key counts and the
  // run's keystroke log are both made from, so that the two never disagree.
  struct KeyEvent {
    uint32_t tick;
    char16_t key;
    bool accepted;
  };
  KeyEvent keyAt(size_t i) const {
    const Note& n = notes_[i];
    return {n.tick, n.key, (n.flags & Accepted) != 0};
  }

private:
  struct Note {
    uint32_t tick;
    int32_t line;     // -1 when no line waited for the key: nothing is counted then
    int32_t position; // in the line's typable reading
    char16_t key;
    // For a miss, the first letter of what the guide still showed; guides hold printable ASCII.
    uint8_t expected;
    uint8_t flags; // Accepted, SecondN
  };
  static_assert(sizeof(Note) == 16);
  static constexpr uint8_t Accepted = 1;
  static constexpr uint8_t SecondN = 2; // an "n" right after a single-n ん: that ん's second letter
  // A miss leaves the line exactly as it was, so its guide still shows what it showed before.
  static char16_t nextGuideLetter(const TypingLine& line);
  void countInto(KeyStats& stats, const TypingRun& run) const;
  std::vector<Note> notes_;
};

inline bool KeyTally::typeKey(TypingRun& run, char16_t key, uint32_t tick) {
  const int32_t current = run.current;
  const TypingLine* line = nullptr;
  if (!run.finished && current >= 0 && current < run.lineCount())
    line = run.lines[static_cast<size_t>(current)].get();
  // A key that only passes over a line with nothing to type lands on no line.
  if (line && (!line->started || line->finished || line->position >= line->length)) line = nullptr;
  const int32_t position = line ? line->position : 0;
  const bool secondN = line && line->carriedN && key == u'n' && position > 0;
  const bool accepted = run.typeKey(key);
  const char16_t expected = line && !accepted ? nextGuideLetter(*line) : u'\0';
  const uint8_t flags = (accepted ? Accepted : 0) | (secondN ? SecondN : 0);
  notes_.push_back({tick, line ? current : -1, position, key,
                    static_cast<uint8_t>(expected < 0x80 ? expected : 0), flags});
  return accepted;
}

// The one call the shell makes per typed key.
inline bool typeCountedKey(TypingRun& run, KeyTally& tally, char16_t key, uint32_t tick) {
  return tally.typeKey(run, key, tick);
}

} // namespace mirabo
