#pragma once
// The scoring rules of reading_eval: the evaluation files' line format, how a reading is
// compared with the expected ones, and the accuracy floors.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mirabo {

struct EvalCase {
  std::string category;
  std::u16string sentence;
  std::vector<std::u16string> readings; // the expected reading first, then accepted alternatives
};

enum class EvalLine { Skip, Case, Malformed };

// One line "category<TAB>sentence<TAB>reading[<TAB>alternative…]"; blank lines and lines
// starting with # are skipped. A reading holding kanji or katakana (other than ー and ・) is
// malformed: the guide never shows them, so such a line is a slip in the set.
EvalLine parseEvalLine(std::string_view line, EvalCase& out, std::string& error);

// Spaces, tabs and ideographic spaces carry no reading; they are removed before comparing.
std::u16string withoutSpaces(std::u16string_view text);
bool readingMatches(std::u16string_view got, const std::vector<std::u16string>& expected);

struct Tally {
  int right = 0;
  int total = 0;
  double percent() const { return total == 0 ? 100.0 : 100.0 * right / total; }
};

// Floors in percent: "overall P", "* P" (every category) or "<category> P", one a line.
struct Floors {
  double overall = 0;
  double everyCategory = 0;
  std::map<std::string, double> category;
};

bool parseFloors(std::string_view text, Floors& floors, std::string& error);

// One message per floor not reached, and one per floor naming a category the set lacks.
std::vector<std::string> floorBreaches(const Tally& overall,
                                       const std::map<std::string, Tally>& byCategory,
                                       const Floors& floors);

} // namespace mirabo
