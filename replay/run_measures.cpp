/*
 * Plays a log through the engine again, reads the figures off the resulting run and words them for
 * the screen or the CSV. In measureRun the order matters: the replay fills the lines, their totals
 * are summed, and only then can the delays and the chart be taken, since both use the elapsed
 * time. The two formatting functions work from finished measures and share the same number
 * helpers, so a figure is cut alike in both.
 */
#include "replay/run_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "replay/run_replay.h"

namespace mirabo {
namespace {

// Figures shown are truncated toward zero, never rounded.
std::string oneDecimal(double value) {
  if (!std::isfinite(value) || value < 0) value = 0;
  // The small addend makes up for binary fractions: 57 of 100 keys gives 0.57 × 100 =
  // 56.99999999999999, which would be shown as 56.9 instead of 57.0.
  const double tenths = std::floor(value * 10.0 + 1e-9);
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
  return text;
}

std::string whole(double value) {
  if (!std::isfinite(value) || value < 0) value = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%.0f", std::floor(value));
  return text;
}

// Each byte becomes one unit, which is right for ASCII only; a multi-byte character would come out
// as several wrong units.
std::u16string utf16(const std::string& utf8) {
  // The texts below are ASCII and a few kana written directly as UTF-16.
  return std::u16string(utf8.begin(), utf8.end());
}

// Asks the table for spelling 0, 1, 2 and so on until it has no more. If it offers "shi" and "si",
// the answer is 2; 0 means the kana has no spelling there.
int32_t shortestSpelling(const KanaRomajiTable& table, std::u16string_view kana) {
  int32_t shortest = 0;
  char16_t spelling[8] = {};
  for (int n = 0; table.alternativeAt(kana, n, spelling); ++n) {
    const int32_t length = static_cast<int32_t>(std::char_traits<char16_t>::length(spelling));
    if (shortest == 0 || length < shortest) shortest = length;
  }
  return shortest;
}

// The fewest letters that type the line: per part of its guide, its letters or the shortest
// spelling of its kana when that is shorter (a doubled consonant for っ is one letter already).
int32_t fewestKeysOf(const TypingLine& line) {
  const std::u16string_view typable = line.typableReading();
  int32_t keys = 0;
  for (const KanaSegment& s : line.segments()) {
    if (s.guideLength == 0) continue;
    const int32_t shortest =
        shortestSpelling(line.romajiTable, typable.substr(static_cast<size_t>(s.readingIndex),
                                                          static_cast<size_t>(s.readingCount)));
    // A guide part of 3 letters with a 2-letter spelling counts 2. Without a spelling the guide's
    // own letters count, so the 0 never enters the sum.
    keys += shortest > 0 ? std::min(shortest, s.guideLength) : s.guideLength;
  }
  return keys;
}

// The two times mean something only when typed is true; a line no key reached keeps it false.
struct LineTimes {
  bool typed = false;
  uint32_t startMs = 0;
  uint32_t firstKeyMs = 0;
};

// The line's state is read before each seek, because seek types the key and may change which line
// is current.
std::vector<LineTimes> typeAgain(RunReplay& replay) {
  std::vector<LineTimes> times(static_cast<size_t>(replay.run().lineCount()));
  for (const LoggedKey& key : replay.log().keys) {
    const TypingRun& run = replay.run();
    const int32_t current = run.current;
    const TypingLine* line = run.lineAt(current);
    const bool firstOfLine =
        !run.finished && line && line->length > 0 && !times[static_cast<size_t>(current)].typed;
    // The first key of the run starts the first line at its own moment.
    const uint32_t start = line && line->started ? line->startTick : key.ms;
    replay.seek(key.ms);
    // A missed key counts too: the delay ends at the first key pressed on the line, accepted or
    // not.
    if (firstOfLine) times[static_cast<size_t>(current)] = {true, start, key.ms};
  }
  return times;
}

void measureDelays(const std::vector<LineTimes>& times, RunMeasures& m) {
  uint64_t sum = 0;
  for (size_t i = 1; i < times.size(); ++i) {
    if (!times[i].typed) continue;
    const uint32_t delay = times[i].firstKeyMs - times[i].startMs;
    sum += delay;
    ++m.delayedLines;
    // Testing worstLine for 0 lets the first delayed line in even with a delay of 0 ms; after that
    // only a longer delay replaces it, so the earliest line wins a tie.
    if (m.worstLine == 0 || delay > m.worstDelayMs) {
      m.worstLine = static_cast<int32_t>(i) + 1;
      m.worstDelayMs = delay;
    }
  }
  // Capped at the elapsed time so that the subtraction in measureRun cannot wrap below zero. The
  // mean uses the uncapped sum.
  m.delaySumMs = static_cast<uint32_t>(std::min<uint64_t>(sum, m.elapsedMs));
  if (m.delayedLines > 0) m.firstKeyMeanMs = static_cast<double>(sum) / m.delayedLines;
}

void measureChart(const RunLog& log, RunMeasures& m) {
  // At least 1 ms, so that the part length, a divisor below, is never 0.
  const uint32_t elapsed = std::max<uint32_t>(m.elapsedMs, 1);
  const uint32_t parts = std::clamp<uint32_t>((elapsed + 999) / 1000, 1, ChartParts);
  // Rounded up so that the parts cover the whole run: 90,500 ms gives 40 parts of 2,263 ms,
  // together 90,520 ms.
  m.chartPartMs = (elapsed + parts - 1) / parts;
  std::vector<uint32_t> counts(parts, 0);
  for (const LoggedKey& key : log.keys) {
    if (!key.accepted) continue;
    // A key at the very end can fall one past the last part: in a run of 3,000 ms with 3 parts of
    // 1,000 ms, a key at 3,000 gives index 3 and is counted in part 2.
    counts[std::min<uint32_t>(key.ms / m.chartPartMs, parts - 1)] += 1;
  }
  m.chart.reserve(parts);
  // Scaled to a second whatever the part's length: 12 keys in 2,263 ms are about 5.3 per second.
  for (uint32_t c : counts) m.chart.push_back(c * 1000.0 / m.chartPartMs);
}

} // namespace

RunMeasures measureRun(const RunLog& log) {
  RunMeasures m;
  // The replay takes its log by value and keeps it, so it gets a copy; the caller's log is still
  // needed for the chart.
  RunReplay replay{RunLog(log)};
  const std::vector<LineTimes> times = typeAgain(replay);
  const TypingRun& run = replay.run();
  for (const auto& line : run.lines) {
    m.keystrokes += line->keystrokes;
    m.misses += line->misses;
    m.elapsedMs += line->elapsedMs;
    m.fewestKeys += fewestKeysOf(*line);
  }
  // Each ratio is guarded and keeps its initial 0 when its divisor would be 0, as with a log
  // without keys.
  if (m.elapsedMs > 0) m.keysPerSecond = m.keystrokes * 1000.0 / m.elapsedMs;
  if (m.keystrokes + m.misses > 0)
    m.accuracy = static_cast<double>(m.keystrokes) / (m.keystrokes + m.misses);
  if (m.keystrokes > 0) m.efficiency = static_cast<double>(m.fewestKeys) / m.keystrokes;
  measureDelays(times, m);
  // Must follow measureDelays, which sets the sum. 300 keys in 60,000 ms with 10,000 ms of delays
  // give 300 × 60,000 / 50,000 = 360 keys per minute.
  const uint32_t typing = m.elapsedMs - m.delaySumMs;
  if (typing > 0) m.speedWithoutDelays = m.keystrokes * 60000.0 / typing;
  measureChart(log, m);
  return m;
}

MeasureTexts measureTexts(const RunMeasures& m) {
  MeasureTexts t;
  t.keysPerSecond = u"打/秒: " + utf16(oneDecimal(m.keysPerSecond));
  if (m.delayedLines > 0)
    t.firstKey = u"初速: 平均 " + utf16(oneDecimal(m.firstKeyMeanMs / 1000.0)) +
                 u"秒 / 最も遅い行 " + utf16(std::to_string(m.worstLine)) + u"行目 " +
                 utf16(oneDecimal(m.worstDelayMs / 1000.0)) + u"秒";
  else
    t.firstKey = u"初速: --- (1行だけの文章)";
  t.withoutDelays = u"初速を除いた速度: " + utf16(whole(m.speedWithoutDelays)) + u" 打/分";
  t.efficiency = u"効率: " + utf16(oneDecimal(m.efficiency * 100.0)) + u"% (最少 " +
                 utf16(std::to_string(m.fewestKeys)) + u" 打 / 打鍵 " +
                 utf16(std::to_string(m.keystrokes)) + u" 打)";
  t.accuracy = u"正確性: " + utf16(oneDecimal(m.accuracy * 100.0)) + u"%";
  // Measures that were never filled have an empty chart, whose max_element must not be
  // dereferenced.
  const double peak = m.chart.empty() ? 0.0 : *std::max_element(m.chart.begin(), m.chart.end());
  t.chart = u"打/秒の推移 (最大 " + utf16(oneDecimal(peak)) + u"、1本 " +
            utf16(oneDecimal(m.chartPartMs / 1000.0)) + u"秒)";
  return t;
}

std::string measuresCsv(const std::vector<MeasuresRow>& rows) {
  std::string out = "No.,記録日時,打鍵数,ミス数,Time,打/秒,初速平均(秒),初速が最も遅い行,"
                    "その初速(秒),初速を除いた速度(打/分),最少打鍵数,効率(%),正確性(%)\r\n";
  for (const MeasuresRow& row : rows) {
    const TypingRecord& r = row.record;
    char head[160];
    // The remainders hold each date field to its printed width, which keeps the line within the
    // buffer. The time is split into seconds and milliseconds: 83,456 ms is written as 83.456.
    std::snprintf(head, sizeof head, "%d,%04u/%02u/%02u %02u:%02u:%02u,%d,%d,%u.%03u,", row.number,
                  r.timestamp.wYear % 10000u, r.timestamp.wMonth % 100u, r.timestamp.wDay % 100u,
                  r.timestamp.wHour % 100u, r.timestamp.wMinute % 100u, r.timestamp.wSecond % 100u,
                  r.keystrokes, r.misses, r.elapsedMs / 1000, r.elapsedMs % 1000);
    out += head;
    if (!row.measures) {
      const double perSecond = r.elapsedMs ? r.keystrokes * 1000.0 / r.elapsedMs : 0.0;
      // The seven commas leave six columns empty, from the mean delay to the efficiency, so the
      // accuracy still lands in the last one.
      out += oneDecimal(perSecond) + ",,,,,,," + oneDecimal(recordAccuracy(r) * 100.0) + "\r\n";
      continue;
    }
    const RunMeasures& m = *row.measures;
    out += oneDecimal(m.keysPerSecond) + ",";
    // Without delayed lines the three delay columns stay empty but keep their commas, so later
    // columns do not shift.
    if (m.delayedLines > 0)
      out += oneDecimal(m.firstKeyMeanMs / 1000.0) + "," + std::to_string(m.worstLine) + "," +
             oneDecimal(m.worstDelayMs / 1000.0) + ",";
    else
      out += ",,,";
    out += whole(m.speedWithoutDelays) + "," + std::to_string(m.fewestKeys) + "," +
           oneDecimal(m.efficiency * 100.0) + "," + oneDecimal(m.accuracy * 100.0) + "\r\n";
  }
  return out;
}

} // namespace mirabo
