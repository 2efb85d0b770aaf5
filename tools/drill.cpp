// drill: prints the drill the program prepares from the weak-key totals.
//   drill --keys WeakKeys.bin --dict MiraboClient.dic [--docs DIR] [--seed N]
// The first line is "# focus" and the focus kana, weakest first; then one line per line of the
// drill, its display text and its reading separated by a tab. The seed is the day (YYYYMMDD) as
// in the program unless given.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "drill/drill_builder.h"
#include "drill/weak_focus.h"
#include "engine/utf.h"
#include "records/key_stats_file.h"
#include "reading/reading_dictionary.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string keys;
  std::string dictionary;
  std::string documents;
  uint64_t seed = 0;
  bool seedGiven = false;
};

int usage() {
  std::fprintf(
      stderr, "usage: drill --keys WeakKeys.bin --dict MiraboClient.dic [--docs DIR] [--seed N]\n");
  return 2;
}

// A known option in last place has no value, so it falls through to the final else and is refused
// like an unknown one. A repeated option keeps its last value.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--keys") == 0 && hasValue) {
      o.keys = argv[++i];
    } else if (std::strcmp(argv[i], "--dict") == 0 && hasValue) {
      o.dictionary = argv[++i];
    } else if (std::strcmp(argv[i], "--docs") == 0 && hasValue) {
      o.documents = argv[++i];
    } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      char* end = nullptr;
      // The conversion stops at the first character that is not a digit, so 20240105x leaves end
      // at the x and the seed is refused.
      o.seed = std::strtoull(argv[++i], &end, 10);
      if (!end || *end != 0) return false;
      // Kept apart from the number so that --seed 0 counts as a seed and is not replaced by the
      // day.
      o.seedGiven = true;
    } else {
      return false;
    }
  }
  return !o.keys.empty() && !o.dictionary.empty();
}

// Reads in 64 KiB chunks and stops once the limit has been passed, so the result can be longer
// than the limit by up to one chunk. Callers tell an oversized file by that. A file that cannot be
// opened gives an empty vector.
std::vector<uint8_t> fileBytes(const fs::path& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes;
  char buffer[65536];
  while (in && bytes.size() <= limit) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and puts the stream in a failed state, yet gcount still
    // tells how many bytes arrived. They have to be appended before the loop tests the stream
    // again.
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  return bytes;
}

// Documents larger than this are not read for drills.
constexpr size_t LargestDocument = 16u << 20;

std::vector<mirabo::DrillLine> documentSentences(const std::string& folder) {
  std::vector<mirabo::DrillLine> sentences;
  if (folder.empty()) return sentences;
  std::vector<fs::path> files;
  std::error_code error;
  // With the error code passed in, a folder that cannot be opened gives an empty range, so the
  // drill goes on without document sentences.
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".bin") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the order of the sentences the same from run to
  // run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::vector<uint8_t> bytes = fileBytes(file, LargestDocument);
    // Here the bytes are only the start of a larger file, so the whole document is left out.
    if (bytes.size() > LargestDocument) continue;
    for (auto& line : mirabo::documentSentences(bytes.data(), bytes.size()))
      sentences.push_back(std::move(line));
  }
  return sentences;
}

uint64_t today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 5 January 2024 holds 124, 0 and 5 and gives
  // 20240105. The day changes at local midnight.
  return static_cast<uint64_t>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 +
                               local.tm_mday);
}

} // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) return usage();
  const std::vector<uint8_t> image = fileBytes(o.keys, mirabo::KeyStatsMaxImage);
  auto totals = std::make_unique<mirabo::KeyStats>();
  if (!mirabo::readKeyStatsImage(*totals, image.data(), image.size())) {
    std::fprintf(stderr, "drill: %s is not a WeakKeys.bin\n", o.keys.c_str());
    return 1;
  }
  auto dictionary = mirabo::ReadingDictionary::fromMapping(
      mirabo::MappedFile::open(o.dictionary, mirabo::ReadingDictionary::kLargestFile));
  if (!dictionary) {
    std::fprintf(stderr, "drill: %s is not a usable dictionary\n", o.dictionary.c_str());
    return 1;
  }
  const mirabo::KanaRomajiTable& table = mirabo::programRomajiTable();
  const std::vector<char16_t> focus = mirabo::drillFocus(*totals, table);
  mirabo::DrillSources sources{documentSentences(o.documents), {}};
  // The words are looked up for the focus kana, so drillFocus has to run first.
  sources.words =
      mirabo::drillWords(*dictionary, std::u16string(focus.begin(), focus.end()), table);
  const mirabo::Drill drill =
      mirabo::buildDrill(focus, sources, o.seedGiven ? o.seed : today(), table);
  std::string out = "# focus";
  for (char16_t kana : drill.focus) {
    out += ' ';
    out += mirabo::utf16ToUtf8(std::u16string(1, kana));
  }
  out += "\n";
  for (const mirabo::DrillLine& line : drill.lines) {
    out += mirabo::utf16ToUtf8(line.displayText);
    out += '\t';
    out += mirabo::utf16ToUtf8(line.reading);
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  // Output is buffered, so a failed write may show up only at the flush, which then sets the exit
  // code.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
