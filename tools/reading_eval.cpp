// reading_eval: scores the reading engine against sentences with hand-checked readings.
//   reading_eval [--dict PATH] [--floors FILE] [--min-overall P] [--min-category P] [--errors]
//                [--category NAME] [--print-floors] FILE_OR_FOLDER...
// Prints the share of sentences read fully right, overall and by category; --errors lists
// each wrong sentence with what was expected and what came out; --print-floors prints today's
// figures in the floor file's form. Exits 1 when a floor is not
// reached, 2 on a usage error, an unreadable file or a malformed line.
#include "reading/reading_engine.h"
#include "engine/utf.h"
#include "tools/reading_eval_score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifndef MIRABO_DEFAULT_DICTIONARY
#define MIRABO_DEFAULT_DICTIONARY "MiraboClient.dic"
#endif

namespace {

// The two minimums start at -1, meaning not given, because 0 is a valid percentage. loadFloors
// takes over only values from 0 up.
struct Options {
  std::string dictionary = MIRABO_DEFAULT_DICTIONARY;
  std::string floorsFile;
  double minOverall = -1;
  double minCategory = -1;
  bool errors = false;
  bool printFloors = false;
  std::string only;
  std::vector<std::string> inputs;
};

// A parsed sentence together with its place as path:line, which printError shows so that a wrong
// sentence can be found in its file.
struct LoadedCase {
  mirabo::EvalCase item;
  std::string where;
};

int usage() {
  std::fprintf(stderr, "usage: reading_eval [--dict PATH] [--floors FILE] [--min-overall P] "
                       "[--min-category P] [--errors] [--category NAME] [--print-floors] "
                       "FILE_OR_FOLDER...\n");
  return 2;
}

// An option that lacks its value matches none of the named branches, and its leading dashes keep
// it from being taken as an input, so it ends in the usage message. At least one file or folder is
// required.
bool parseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--dict" && hasValue)
      options.dictionary = argv[++i];
    else if (arg == "--floors" && hasValue)
      options.floorsFile = argv[++i];
    else if (arg == "--min-overall" && hasValue)
      options.minOverall = std::atof(argv[++i]);
    else if (arg == "--min-category" && hasValue)
      options.minCategory = std::atof(argv[++i]);
    else if (arg == "--category" && hasValue)
      options.only = argv[++i];
    else if (arg == "--errors")
      options.errors = true;
    else if (arg == "--print-floors")
      options.printFloors = true;
    else if (!arg.starts_with("--"))
      options.inputs.push_back(arg);
    else
      return false;
  }
  return !options.inputs.empty();
}

// Fails only when the file cannot be opened; an empty file succeeds with empty text. Earlier
// content of text is replaced.
bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// The named files, and every *.tsv in the named folders in name order.
std::vector<std::string> expandInputs(const std::vector<std::string>& inputs) {
  std::vector<std::string> files;
  for (const std::string& input : inputs) {
    if (!std::filesystem::is_directory(input)) {
      // A name that does not exist is kept as well, so loadFile reports it as unreadable and the
      // run stops.
      files.push_back(input);
      continue;
    }
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(input))
      if (entry.path().extension() == ".tsv") found.push_back(entry.path().string());
    // Sorted within each folder only; the inputs themselves stay in command-line order. Subfolders
    // are not entered, and a file named twice is scored twice.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

// Goes on after a malformed line so that one run reports all of them. The well-formed lines are
// still added to cases, so the caller has to look at the result before using them.
bool loadFile(const std::string& path, std::vector<LoadedCase>& cases) {
  std::string text;
  if (!readFile(path, text)) {
    std::fprintf(stderr, "reading_eval: cannot read %s\n", path.c_str());
    return false;
  }
  std::istringstream lines(text);
  std::string line;
  bool ok = true;
  // Skipped lines are counted too, so the number agrees with the one an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    LoadedCase loaded;
    std::string error;
    const mirabo::EvalLine kind = mirabo::parseEvalLine(line, loaded.item, error);
    loaded.where = path + ":" + std::to_string(number);
    if (kind == mirabo::EvalLine::Malformed) {
      std::fprintf(stderr, "%s: %s\n", loaded.where.c_str(), error.c_str());
      ok = false;
    } else if (kind == mirabo::EvalLine::Case) {
      cases.push_back(std::move(loaded));
    }
  }
  return ok;
}

// The file is read first and the command line then overrides its overall and general category
// floors: "* 80" in the file with --min-category 90 gives 90. Floors the file sets for a single
// category stay, and floorBreaches prefers them to the general one.
bool loadFloors(const Options& options, mirabo::Floors& floors) {
  if (!options.floorsFile.empty()) {
    std::string text, error;
    if (!readFile(options.floorsFile, text)) {
      std::fprintf(stderr, "reading_eval: cannot read %s\n", options.floorsFile.c_str());
      return false;
    }
    if (!mirabo::parseFloors(text, floors, error)) {
      std::fprintf(stderr, "%s: %s\n", options.floorsFile.c_str(), error.c_str());
      return false;
    }
  }
  if (options.minOverall >= 0) floors.overall = options.minOverall;
  if (options.minCategory >= 0) floors.everyCategory = options.minCategory;
  return true;
}

// A sentence may have several accepted readings; they are joined with " | " on one line.
void printError(const LoadedCase& loaded, const std::u16string& got) {
  std::string expected;
  for (const std::u16string& reading : loaded.item.readings)
    expected += (expected.empty() ? "" : " | ") + mirabo::utf16ToUtf8(reading);
  std::printf("%s [%s]\n  sentence: %s\n  expected: %s\n  got:      %s\n", loaded.where.c_str(),
              loaded.item.category.c_str(), mirabo::utf16ToUtf8(loaded.item.sentence).c_str(),
              expected.c_str(), mirabo::utf16ToUtf8(got).c_str());
}

void printTable(const mirabo::Tally& overall, const std::map<std::string, mirabo::Tally>& tallies) {
  std::printf("%-16s %6s %6s %8s\n", "category", "right", "total", "percent");
  for (const auto& [name, tally] : tallies)
    std::printf("%-16s %6d %6d %7.1f%%\n", name.c_str(), tally.right, tally.total, tally.percent());
  std::printf("%-16s %6d %6d %7.1f%%\n", "overall", overall.right, overall.total,
              overall.percent());
}

// Rounded down, so that the printed floors are reached by the figures they come from.
void printFloorFile(const mirabo::Tally& overall,
                    const std::map<std::string, mirabo::Tally>& tallies) {
  // Works in tenths: 93.47 becomes 934.7, is cut to 934 and gives 93.4. Rounding to the nearest
  // tenth would give 93.5, more than was reached.
  const auto down = [](double percent) { return std::floor(percent * 10) / 10; };
  std::printf("overall %.1f\n", down(overall.percent()));
  for (const auto& [name, tally] : tallies)
    std::printf("%s %.1f\n", name.c_str(), down(tally.percent()));
}

} // namespace

// Arguments, floors and sentence files are all checked before the engine is loaded, so mistakes in
// them end the run early.
int main(int argc, char** argv) {
  Options options;
  if (!parseArguments(argc, argv, options)) return usage();
  mirabo::Floors floors;
  if (!loadFloors(options, floors)) return 2;
  std::vector<LoadedCase> cases;
  bool ok = true;
  // loadFile stands left of the && so that it runs for each file even after one has failed. The
  // other way round, the first bad file would hide the errors in the later ones.
  for (const std::string& file : expandInputs(options.inputs)) ok = loadFile(file, cases) && ok;
  if (!ok) return 2;
  auto engine = mirabo::loadReadingEngine(options.dictionary);
  if (!engine) {
    std::fprintf(stderr, "reading_eval: %s is not a usable dictionary\n",
                 options.dictionary.c_str());
    return 2;
  }
  mirabo::Tally overall;
  std::map<std::string, mirabo::Tally> tallies;
  std::u16string got;
  for (const LoadedCase& loaded : cases) {
    // Left out before any counting, so with --category the overall figure covers that category
    // alone.
    if (!options.only.empty() && loaded.item.category != options.only) continue;
    // The buffer is shared by all sentences and emptied here, so nothing of the previous reading
    // can remain in it.
    got.clear();
    engine->reading(loaded.item.sentence, got);
    const bool right = mirabo::readingMatches(got, loaded.item.readings);
    // The first sentence of a category creates its tally with zero counts.
    mirabo::Tally& tally = tallies[loaded.item.category];
    // The bool adds 1 for a right reading and 0 for a wrong one.
    tally.right += right;
    overall.right += right;
    ++tally.total;
    ++overall.total;
    if (!right && options.errors) printError(loaded, got);
  }
  printTable(overall, tallies);
  if (options.printFloors) printFloorFile(overall, tallies);
  // Floors are not checked for a single category: the overall figure is then only partial, and
  // floorBreaches would report the other categories of the floor file as absent.
  if (!options.only.empty()) return 0;
  const std::vector<std::string> breaches = mirabo::floorBreaches(overall, tallies, floors);
  for (const std::string& message : breaches) std::printf("below floor: %s\n", message.c_str());
  // A breach gives 1, apart from the 2 used for bad input, so a script can tell a drop in quality
  // from a broken run.
  return breaches.empty() ? 0 : 1;
}
