// Timed comparison of the reading engine with libmecab on the oracle corpus, in one run:
// dictionary size and load time, conversion speed of both (best of several rounds) and their
// ratio, peak memory while converting, and with --callgrind the instruction counts of both
// conversions (the stable figure on a noisy machine).
//   reading_benchmark [--corpus FILE] [--dict FILE] [--oracle DIR] [--rounds N] [--callgrind]
#include "reading/reading_engine.h"
#include "engine/utf.h"

#include <mecab.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The defaults are paths fixed at build time. The fields only and lines serve mainly the child
// processes that callgrindInstructions starts.
struct Options {
  std::string corpus = MIRABO_READING_WORK "/corpus.txt";
  std::string dictionary = MIRABO_READING_DICTIONARY;
  std::string oracle = MIRABO_READING_WORK "/oracle-dic";
  int rounds = 5;
  bool callgrind = false;
  std::string only;      // "engine" or "mecab": one conversion under callgrind
  std::size_t lines = 0; // 0: all
};

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Tests by opening for reading, so a file that cannot be read counts as missing.
bool exists(const std::string& path) {
  return std::ifstream(path).good();
}

// The corpus and the oracle's dictionary live in the build folder; make them when missing.
bool prepareInputs(const Options& o) {
  if (!exists(o.corpus)) {
    const std::string c = "'" MIRABO_READING_SCRIPTS "/make_corpus.sh' '" MIRABO_READING_WORK "'";
    if (std::system(c.c_str()) != 0) return false;
  }
  // The one file sys.dic stands for the whole oracle dictionary.
  if (!exists(o.oracle + "/sys.dic")) {
    const std::string c = "'" MIRABO_READING_SCRIPTS "/make_oracle.sh' '" MIRABO_IPADIC "' '" +
                          std::string(MIRABO_READING_WORK) + "'";
    if (std::system(c.c_str()) != 0) return false;
  }
  // The scripts are handed the work folder, not o.corpus or o.oracle, so the paths really asked
  // for are looked at again. A missing file named by --corpus therefore still ends in false.
  return exists(o.corpus) && exists(o.oracle + "/sys.dic");
}

std::vector<std::string> readLines(const std::string& path, std::size_t limit) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  // The line is read before the limit is tested, so at the limit one more line is read and
  // dropped.
  for (std::string line; std::getline(in, line) && (limit == 0 || lines.size() < limit);)
    lines.push_back(line);
  return lines;
}

// VmRSS (resident now) or VmHWM (peak so far) in kB.
long statusKb(const char* field) {
  // The caller's field includes the colon, so the number starts right behind it; strtol skips the
  // padding and stops at the unit. Without such a file or field the answer is -1.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0)
      return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
  return -1;
}

// Instrumentation covers the loop alone, which keeps loading the dictionary and widening the text
// out of the count. One output string serves all lines, so its storage can be reused.
__attribute__((noinline)) std::size_t runEngine(mirabo::ReadingEngine& engine,
                                                const std::vector<std::u16string>& lines) {
  std::u16string out;
  std::size_t total = 0;
  CALLGRIND_START_INSTRUMENTATION;
  for (const auto& line : lines) {
    engine.rawReading(line, out);
    total += out.size();
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  return total;
}

// libmecab takes the UTF-8 bytes directly. The string it returns belongs to the tagger and is
// overwritten by the next call, so its length is taken at once; a null result counts as zero.
__attribute__((noinline)) std::size_t runMecab(mecab_t* mecab,
                                               const std::vector<std::string>& lines) {
  std::size_t total = 0;
  CALLGRIND_START_INSTRUMENTATION;
  for (const auto& line : lines) {
    const char* out = mecab_sparse_tostr2(mecab, line.data(), line.size());
    total += out ? std::strlen(out) : 0;
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  return total;
}

// Takes the minimum because other load on the machine can only lengthen a round. With no rounds it
// would return 1e30, which is why main raises --rounds to at least 1.
template <typename F> double bestOf(int rounds, F&& f) {
  double best = 1e30;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    f();
    best = std::min(best, seconds(Clock::now() - start));
  }
  return best;
}

// The yomi format prints readings only, the counterpart of rawReading. The result is null when the
// dictionary cannot be opened; otherwise the caller must destroy it.
mecab_t* openMecab(const Options& o) {
  const std::string args = "-d " + o.oracle + " -Oyomi";
  return mecab_new2(args.c_str());
}

// Enough lines for a stable count, few enough for a minute under the instrumentation.
constexpr std::size_t kCallgrindLines = 20000;

// Runs this program under callgrind for one side and reads the instruction total it reports.
long long callgrindInstructions(const char* self, const Options& o, const char* side) {
  // A file for each side, so the second run does not overwrite the first.
  const std::string out = std::string(MIRABO_READING_WORK) + "/callgrind." + side;
  std::ostringstream c;
  // Collection starts switched off and is turned on by the macros inside runEngine or runMecab.
  // Passing --only sends the child into runOne, so it neither prepares inputs nor starts callgrind
  // again. With o.lines at 0 the child gets 20000 lines, not the whole corpus.
  c << "valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file='" << out << "' '" << self
    << "' --only " << side << " --corpus '" << o.corpus << "' --dict '" << o.dictionary
    << "' --oracle '" << o.oracle << "' --lines " << (o.lines ? o.lines : kCallgrindLines)
    << " >/dev/null 2>&1";
  if (std::system(c.str().c_str()) != 0) return -1;
  // "summary:" counts the whole run, which collected nothing outside the conversion loop;
  // "totals:" holds what was collected.
  std::ifstream in(out);
  // The prefix is 7 characters long, and the number behind it is the instruction count, the one
  // event callgrind collects by default.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("totals:", 0) == 0) return std::strtoll(line.c_str() + 7, nullptr, 10);
  return -1;
}

// Body of the child process. A nonzero return makes the parent's system call report failure, which
// it turns into -1. The text is widened before runEngine, outside the counted loop.
int runOne(const Options& o) {
  const auto lines = readLines(o.corpus, o.lines);
  if (o.only == "engine") {
    auto engine = mirabo::loadReadingEngine(o.dictionary);
    if (!engine) return 1;
    std::vector<std::u16string> wide;
    for (const auto& l : lines) wide.push_back(mirabo::utf8ToUtf16(l));
    runEngine(*engine, wide);
    return 0;
  }
  mecab_t* mecab = openMecab(o);
  if (!mecab) return 1;
  runMecab(mecab, lines);
  mecab_destroy(mecab);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without its value matches no branch and ends in the usage message.
    const bool hasValue = i + 1 < argc;
    if (a == "--corpus" && hasValue)
      o.corpus = argv[++i];
    else if (a == "--dict" && hasValue)
      o.dictionary = argv[++i];
    else if (a == "--oracle" && hasValue)
      o.oracle = argv[++i];
    else if (a == "--rounds" && hasValue)
      o.rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--only" && hasValue)
      o.only = argv[++i];
    else if (a == "--lines" && hasValue)
      o.lines = std::strtoul(argv[++i], nullptr, 10);
    else if (a == "--callgrind")
      o.callgrind = true;
    else {
      std::fprintf(stderr, "usage: reading_benchmark [--corpus FILE] [--dict FILE] [--oracle DIR] "
                           "[--rounds N] [--callgrind]\n");
      return 2;
    }
  }
  // Must come before prepareInputs: the parent has already made the inputs, and a child has
  // nothing to print.
  if (!o.only.empty()) return runOne(o);
  if (!prepareInputs(o)) {
    std::fprintf(stderr, "reading_benchmark: no corpus or oracle dictionary\n");
    return 1;
  }

  std::vector<double> loads;
  std::unique_ptr<mirabo::ReadingEngine> engine;
  for (int r = 0; r < 10; ++r) {
    // The old engine is released before the clock starts, so freeing it is not timed and two
    // engines are never held at once.
    engine.reset();
    const auto start = Clock::now();
    engine = mirabo::loadReadingEngine(o.dictionary);
    loads.push_back(seconds(Clock::now() - start) * 1000);
  }
  if (!engine) {
    std::fprintf(stderr, "reading_benchmark: %s is not a usable dictionary\n",
                 o.dictionary.c_str());
    return 1;
  }
  // With ten sorted times, the first is the best and index 5, the upper of the two middle ones, is
  // printed as the median.
  std::sort(loads.begin(), loads.end());
  const long loadedKb = statusKb("VmRSS:");
  std::printf("dictionary file: %.2f MB (%zu bytes)\n",
              double(engine->dictionary().sizeInBytes()) / (1 << 20),
              engine->dictionary().sizeInBytes());
  std::printf("dictionary load (warm): best %.2f ms, median %.2f ms\n", loads.front(),
              loads[loads.size() / 2]);

  const auto lines = readLines(o.corpus, o.lines);
  std::vector<std::u16string> wide;
  std::size_t units = 0;
  for (const auto& l : lines) {
    wide.push_back(mirabo::utf8ToUtf16(l));
    units += wide.back().size();
  }
  std::printf("corpus: %zu lines, %zu UTF-16 units\n", lines.size(), units);

  // Taken after both copies of the corpus are in memory, so that they are not charged to the
  // conversion.
  const long beforeKb = statusKb("VmRSS:");
  const double engineTime = bestOf(o.rounds, [&] { runEngine(*engine, wide); });
  std::u16string composed;
  const double composeTime = bestOf(o.rounds, [&] {
    for (const auto& l : wide) engine->reading(l, composed);
  });
  // The peak covers the process since its start, so it has to be read before libmecab is opened;
  // otherwise libmecab's memory would be counted as the engine's.
  const long peakKb = statusKb("VmHWM:");

  mecab_t* mecab = openMecab(o);
  if (!mecab) {
    std::fprintf(stderr, "reading_benchmark: libmecab cannot open %s\n", o.oracle.c_str());
    return 1;
  }
  const double mecabTime = bestOf(o.rounds, [&] { runMecab(mecab, lines); });
  mecab_destroy(mecab);

  std::printf("engine raw reading: %.3f s, %.2f M units/s\n", engineTime, units / engineTime / 1e6);
  std::printf("engine composed reading: %.3f s, %.2f M units/s\n", composeTime,
              units / composeTime / 1e6);
  std::printf("libmecab -Oyomi: %.3f s, %.2f M units/s\n", mecabTime, units / mecabTime / 1e6);
  std::printf("time ratio engine/libmecab: %.3f\n", engineTime / mecabTime);
  // The corpus itself is held in memory too; the conversion's own cost is the growth beyond it.
  std::printf("memory: %.1f MB resident with the engine loaded, %.1f MB more at the peak of "
              "converting, so about %.1f MB for the engine while converting\n",
              loadedKb / 1024.0, std::max(0L, peakKb - beforeKb) / 1024.0,
              (loadedKb + std::max(0L, peakKb - beforeKb)) / 1024.0);

  if (o.callgrind) {
    const long long e = callgrindInstructions(argv[0], o, "engine");
    const long long m = callgrindInstructions(argv[0], o, "mecab");
    // A failed run gives -1. A build without the callgrind header has empty macros, so collection
    // never starts and no positive total comes back; both cases are reported as not measured.
    if (e > 0 && m > 0)
      std::printf("callgrind instructions: engine %lld, libmecab %lld, ratio %.3f\n", e, m,
                  double(e) / double(m));
    else
      std::printf("callgrind instructions: not measured (is valgrind installed?)\n");
  }
  return 0;
}
