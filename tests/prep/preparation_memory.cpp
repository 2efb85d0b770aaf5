// Peak memory of the preparation, natively: each case prepares its text in a child process and
// the parent prints the child's peak resident size. Readings come from the built-in engine.
//   preparation_memory_benchmark [dictionary] [scale]
// scale (default 1) divides every text's size, for a quick look at a build that would need too
// much memory at full size; the figures then grow about linearly with it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "prep/preparation_work.h"
#include "tests/prep/ordinary_text.h"
#include "reading/reading_engine.h"

namespace {

class QuietProgress final : public mirabo::PreparationProgress {
public:
  void setTotal(int32_t) override {}
  void show(int32_t) override {}
};

using mirabo::ordinaryText;

void runToEnd(mirabo::PreparationWork& work) {
  while (work.step()) {
  }
}

struct Case {
  const char* name;
  size_t bytes;
  bool document;
  char16_t fill; // 0: ordinary text
};

int prepareCase(const Case& c, const std::string& dictionary, size_t scale) {
  std::unique_ptr<mirabo::BuiltInReadingService> readings;
  if (auto engine = mirabo::loadReadingEngine(dictionary))
    readings = std::make_unique<mirabo::BuiltInReadingService>(std::move(engine));
  const size_t units = c.bytes / 2 / scale;
  QuietProgress progress;
  mirabo::TypingRun run;
  const auto start = std::chrono::steady_clock::now();
  if (c.document) {
    // Every pair of NUL units is an empty line; the head claims them all.
    auto work = mirabo::makeDocumentBodyWork(std::u16string(units, u'\0'),
                                             static_cast<uint32_t>(units / 2), run, progress);
    runToEnd(*work);
  } else {
    const std::u16string text = c.fill ? std::u16string(units, c.fill) : ordinaryText(units);
    auto work = mirabo::makeNewTextWork(text, readings.get(), run, progress);
    runToEnd(*work);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-32s %9d lines %7.1f s", c.name, run.lineCount(), seconds);
  std::fflush(stdout);
  return 0;
}

long peakOfChild(const Case& c, const std::string& dictionary, size_t scale) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) _exit(prepareCase(c, dictionary, scale));
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss; // kilobytes
}

} // namespace

int main(int argc, char** argv) {
  const std::string dictionary = argc > 1 && *argv[1] ? argv[1] : MIRABO_READING_DICTIONARY;
  const size_t scale = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
  if (scale == 0) return 2;
  const Case cases[] = {
      {"nothing (dictionary only)", 0, false, u'x'},
      {"20 MB of ordinary text", 20u << 20, false, 0},
      {"2 MB of \xE3\x80\x82", 2u << 20, false, u'\u3002'},
      {"document, 8 MB body of NUL units", 8u << 20, true, 0},
  };
  std::printf("readings from %s, sizes divided by %zu\n", dictionary.c_str(), scale);
  for (const Case& c : cases) {
    const long kb = peakOfChild(c, dictionary, scale);
    std::printf("   peak %8.1f MB\n", kb / 1024.0);
  }
  return 0;
}
