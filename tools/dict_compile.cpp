// Compiles IPADIC's source files (as installed by Debian's mecab-ipadic: *.csv, matrix.def,
// char.def, unk.def, left-id.def, all EUC-JP) into the reading dictionary of
// reading/dictionary_format.h, optionally with a patch of reviewed corrections applied.
//   dict_compile [--patch <patch.tsv>] <ipadic folder> <output file>
// The patch is UTF-8, one row a line, fields separated by tabs ('#' starts a comment line):
//   cost    <surface> <reading> <part of speech or *> <cost> <reason>      new cost of entries
//   reading <surface> <reading> <part of speech or *> <new reading> <reason> new reading of entries
//   add     <surface> <reading> <part of speech>      <cost> <reason>      a word the lexicon lacks
// A part of speech is a left-id.def pattern without its trailing '*' fields (名詞,一般); a row
// that matches nothing, or adds what is there already, is an error.
#include "reading/dictionary_format.h"
#include "reading/reading_dictionary.h"
#include "engine/utf.h"

#if __has_include(<iconv.h>)
#include <iconv.h>
// The header decides, not the platform: a Windows toolchain that has iconv.h takes the iconv
// converter as well. With neither of the two, the #error below stops the build.
#define MIRABO_HAVE_ICONV 1
#elif defined(_WIN32)
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;
namespace df = mirabo::dictionary_format;

namespace {

// Every error in the input ends here; main catches the exception, prints the message and returns
// 1. As it never returns, a function such as categoryIndex may end with a call to it instead of a
// return.
[[noreturn]] void fail(const std::string& message) {
  throw std::runtime_error(message);
}

// Binary mode hands over the bytes unchanged, so the converters see the file's own encoding and
// lines() deals with the carriage returns.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

#ifdef MIRABO_HAVE_ICONV
// glibc's EUC-JP converter uses the JIS mapping (0xA1C1 is U+301C), as the source data intends.
std::string eucJpToUtf8(const std::string& text, const fs::path& path) {
  iconv_t cd = iconv_open("UTF-8", "EUC-JP");
  if (cd == reinterpret_cast<iconv_t>(-1)) fail("no EUC-JP converter");
  // Two bytes of EUC-JP become at most three of UTF-8 for the usual characters, so twice the size
  // is normally enough; the loop doubles the buffer if it is not.
  std::string out(text.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  std::size_t done = 0;
  while (inLeft > 0) {
    // Worked out anew in each round, since the resize below can move the buffer. iconv advances in
    // and inLeft itself, so the next round goes on where the last one stopped.
    char* outPtr = out.data() + done;
    std::size_t outLeft = out.size() - done;
    const std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    done = out.size() - outLeft;
    if (r != static_cast<std::size_t>(-1)) break;
    // E2BIG only means that the output is full. Other errors stand for an invalid or cut-off
    // sequence, and the descriptor has to be closed before fail throws.
    if (errno != E2BIG) {
      iconv_close(cd);
      fail("not EUC-JP: " + path.string());
    }
    out.resize(out.size() * 2);
  }
  iconv_close(cd);
  out.resize(done);
  return out;
}
#elif defined(_WIN32)
// Windows' EUC-JP code page, except where its vendor mapping departs from JIS X 0208 (0xA1C1
// would become U+FF5E instead of U+301C): those characters are mapped by their bytes first.
std::string eucJpToUtf8(const std::string& text, const fs::path& path) {
  // Keyed by the two bytes as one number, lead byte high: the bytes A1 C1 are looked up as 0xA1C1.
  static const std::map<std::uint16_t, char16_t> jis = {
      {0xA1C1, 0x301C}, {0xA1C2, 0x2016}, {0xA1DD, 0x2212}, {0xA1BD, 0x2015},
      {0xA1F1, 0x00A2}, {0xA1F2, 0x00A3}, {0xA2CC, 0x00AC}};
  std::u16string wide;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      wide.push_back(b);
      ++i;
      continue;
    }
    // 0x8F leads a character of three bytes; any other byte from 0x80 up is taken as the first of
    // two. The length check must come before text[i + 1] is read.
    const std::size_t length = b == 0x8F ? 3 : 2;
    if (i + length > text.size()) fail("not EUC-JP: " + path.string());
    const auto code = static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[i + 1]));
    if (const auto it = jis.find(code); length == 2 && it != jis.end()) {
      wide.push_back(it->second);
    } else {
      wchar_t unit[4];
      const int n = MultiByteToWideChar(20932, MB_ERR_INVALID_CHARS, text.data() + i,
                                        static_cast<int>(length), unit, 4);
      if (n <= 0) fail("not EUC-JP: " + path.string());
      // wchar_t is a UTF-16 unit on Windows, which is what makes this cast fit.
      wide.append(reinterpret_cast<const char16_t*>(unit), std::size_t(n));
    }
    i += length;
  }
  return mirabo::utf16ToUtf8(wide);
}
#else
#error "dict_compile needs an EUC-JP converter (iconv)"
#endif

// Splits at line feeds and drops one carriage return before each. Blank lines inside the text are
// kept, so that readPatch can count line numbers, but a final line feed adds no empty line:
// "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result.push_back(std::move(line));
    start = end + 1;
  }
  return result;
}

// MeCab's CSV: a field may be quoted, so that it can hold commas; "" inside quotes is one quote.
std::vector<std::string> splitCsv(const std::string& line) {
  // Starts with one field, so there is always a back() to append to, and a line with n separating
  // commas gives n + 1 fields.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"')
        fields.back().push_back(c);
      else if (i + 1 < line.size() && line[i + 1] == '"')
        fields.back().push_back(line[++i]);
      else
        quoted = false;
    } else if (c == '"' && fields.back().empty()) {
      // A quote opens a quoted field only as its first character; later in an unquoted field it is
      // kept as text. The line a,"b,""c""" gives the two fields a and b,"c".
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  if (quoted) fail("unclosed quote: " + line);
  return fields;
}

// Base 0 lets one function read decimal costs and the 0x ranges of char.def; a leading zero means
// octal. errno is cleared first because strtol sets it on overflow but does not reset it on
// success. The whole string must be used up, so "12x" fails, as does an empty one.
long toNumber(const std::string& s, long low, long high, const std::string& where) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 0);
  if (s.empty() || *end != '\0' || errno != 0 || v < low || v > high)
    fail("bad number '" + s + "' in " + where);
  return v;
}

// One word of the lexicon, before surfaces are grouped and readings shared. left is the context id
// used when the word follows another, right the one used when it precedes another; both must lie
// inside the matrix, which compile checks.
struct Entry {
  std::u16string surface;
  std::u16string reading;
  std::uint16_t left = 0;
  std::uint16_t right = 0;
  std::int16_t cost = 0;
};

// Reads columns 0 to 3 as surface, left id, right id and cost, and column 11 as the reading, hence
// the minimum of 12 fields. The order of the result matters: compile sorts stably, so entries of
// one surface reach the dictionary in the order they have here.
std::vector<Entry> readLexicon(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder))
    if (item.path().extension() == ".csv") names.push_back(item.path().filename().string());
  // Byte order of the names, so the entries of one surface keep one fixed order everywhere.
  std::sort(names.begin(), names.end());
  if (names.empty()) fail("no *.csv in " + folder.string());
  std::vector<Entry> entries;
  for (const auto& name : names) {
    const fs::path path = folder / name;
    for (const auto& line : lines(eucJpToUtf8(readFile(path), path))) {
      if (line.empty()) continue;
      const auto f = splitCsv(line);
      if (f.size() < 12 || f[0].empty()) fail("short row in " + name + ": " + line);
      Entry e;
      e.surface = mirabo::utf8ToUtf16(f[0]);
      e.left = static_cast<std::uint16_t>(toNumber(f[1], 0, 65535, name));
      e.right = static_cast<std::uint16_t>(toNumber(f[2], 0, 65535, name));
      e.cost = static_cast<std::int16_t>(toNumber(f[3], -32768, 32767, name));
      e.reading = mirabo::utf8ToUtf16(f[11]);
      entries.push_back(std::move(e));
    }
  }
  return entries;
}

// A parsed row of the patch. cost is set for "cost" and "add" rows and newReading for "reading"
// rows; the other one keeps its default. where holds file name and line number for error messages.
struct PatchRow {
  std::string kind;
  std::u16string surface;
  std::u16string reading;
  std::string partOfSpeech;
  std::int16_t cost = 0;
  std::u16string newReading;
  std::string where;
};

// Keeps empty fields, so "a", tab, tab, "b" gives three and readPatch can reject the gap. For the
// last field tab is npos, and substr cuts the huge length down to what is left.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

std::vector<PatchRow> readPatch(const fs::path& path) {
  std::vector<PatchRow> rows;
  int number = 0;
  for (const auto& line : lines(readFile(path))) {
    // Counted before comments and blank lines are skipped, so that the number in a message is the
    // one an editor shows.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path.filename().string() + ":" + std::to_string(number);
    const auto f = splitTabs(line);
    // All three kinds have six fields, none of them empty; the fifth is a cost or a new reading
    // depending on the kind. The reason must be there but is not kept.
    if (f.size() != 6 || (f[0] != "cost" && f[0] != "add" && f[0] != "reading") || f[1].empty() ||
        f[2].empty() || f[3].empty() || f[4].empty() || f[5].empty())
      fail("bad patch row at " + where + " (kind, surface, reading, part of speech, cost, reason)");
    // A new entry takes its context id from the part of speech, and "*" would name no particular
    // one.
    if (f[0] == "add" && f[3] == "*") fail("an added word needs its part of speech at " + where);
    PatchRow r;
    r.kind = f[0];
    r.surface = mirabo::utf8ToUtf16(f[1]);
    r.reading = mirabo::utf8ToUtf16(f[2]);
    r.partOfSpeech = f[3];
    if (r.kind == "reading")
      r.newReading = mirabo::utf8ToUtf16(f[4]);
    else
      r.cost = static_cast<std::int16_t>(toNumber(f[4], -32768, 32767, where));
    r.where = where;
    rows.push_back(std::move(r));
  }
  return rows;
}

// left-id.def: "<id> <part of speech,…>"; the patterns by id.
std::vector<std::string> readContextIds(const fs::path& path) {
  std::vector<std::string> patterns;
  for (const auto& line : lines(eucJpToUtf8(readFile(path), path))) {
    const std::size_t space = line.find(' ');
    if (line.empty() || space == std::string::npos) continue;
    const long id = toNumber(line.substr(0, space), 0, 65535, "left-id.def");
    // The id is the index, whatever the order of the lines. Ids that the file leaves out stay as
    // empty strings, which applyPatch passes over when it looks for an added word's id.
    if (std::size_t(id) >= patterns.size()) patterns.resize(std::size_t(id) + 1);
    patterns[std::size_t(id)] = line.substr(space + 1);
  }
  return patterns;
}

// "名詞,一般" names 名詞,一般,*,*,*,*,*: the pattern itself or the pattern followed by '*' fields.
bool namesPattern(const std::string& partOfSpeech, const std::string& pattern) {
  if (partOfSpeech == "*") return true;
  // A prefix alone is not enough; the loop then walks the remainder two bytes at a time and wants
  // ",*" each time. So 名詞 names 名詞,*,* but not 名詞,一般,*, and half a word fails because its
  // remaining bytes are no ",*".
  if (pattern.rfind(partOfSpeech, 0) != 0) return false;
  for (std::size_t i = partOfSpeech.size(); i < pattern.size(); i += 2)
    if (pattern.compare(i, 2, ",*") != 0) return false;
  return true;
}

// Applies the rows in order, each to the entries as the rows before it left them: after a
// "reading" row, a later row must give the new reading to match, and an added word can be matched
// by later rows. A row changes every entry that fits, so a part of speech of "*" may reach
// several.
void applyPatch(std::vector<Entry>& entries, const std::vector<PatchRow>& rows,
                const std::vector<std::string>& patterns) {
  auto patternOf = [&](std::uint16_t id) -> const std::string& {
    // Static, because the lambda returns a reference that must outlive the call.
    static const std::string none;
    return id < patterns.size() ? patterns[id] : none;
  };
  std::size_t changed = 0, added = 0;
  for (const PatchRow& r : rows) {
    std::size_t matches = 0;
    for (Entry& e : entries) {
      // The part of speech is judged by the left id alone, looked up in the left-id.def patterns.
      if (e.surface != r.surface || e.reading != r.reading ||
          !namesPattern(r.partOfSpeech, patternOf(e.left)))
        continue;
      if (r.kind == "add") fail("already in the lexicon, " + r.where + ": use a cost row");
      if (r.kind == "reading")
        e.reading = r.newReading;
      else
        e.cost = r.cost;
      ++matches;
    }
    if (r.kind != "add") {
      if (matches == 0) fail("patch row matches no entry at " + r.where);
      changed += matches;
      continue;
    }
    // Takes the lowest id whose pattern fits. Id 0 marks the sentence boundary and is refused for
    // a word; an id at the end of the list means that nothing fitted.
    std::size_t id = 0;
    while (id < patterns.size() &&
           (patterns[id].empty() || !namesPattern(r.partOfSpeech, patterns[id])))
      ++id;
    if (id == 0 || id >= patterns.size()) fail("unknown part of speech at " + r.where);
    const auto context = static_cast<std::uint16_t>(id);
    // The one id serves on both sides, as left and as right context.
    entries.push_back({r.surface, r.reading, context, context, r.cost});
    ++added;
  }
  std::printf("dict_compile: patch of %zu rows: %zu entries changed, %zu added\n", rows.size(),
              changed, added);
}

// Connection costs in one flat array, with a row for each left id and a column for each right id:
// the cost of r followed by l is at l * right + r. With right = 3, the pair r = 1, l = 1 is at
// index 4.
struct Matrix {
  std::uint32_t right = 0; // first column: right id of the preceding word
  std::uint32_t left = 0;  // second column: left id of the following word
  std::vector<std::int16_t> costs;
};

Matrix readMatrix(const fs::path& path) {
  std::ifstream in(path);
  if (!in) fail("cannot read " + path.string());
  Matrix m;
  // Ids are stored in 16 bits, which bounds both sizes. Neither may be zero, so id 0 exists for
  // renumbering to hold in place.
  if (!(in >> m.right >> m.left) || m.right == 0 || m.left == 0 || m.right > 65535 ||
      m.left > 65535)
    fail("bad matrix header");
  // Pairs that the file does not list keep the cost 0.
  m.costs.assign(std::size_t(m.right) * m.left, 0);
  long r = 0, l = 0, c = 0;
  while (in >> r >> l >> c) {
    // Checked before the write below, since r and l become an index and c is cut to 16 bits.
    if (r < 0 || l < 0 || r >= long(m.right) || l >= long(m.left) || c < -32768 || c > 32767)
      fail("bad matrix line");
    m.costs[std::size_t(l) * m.right + std::size_t(r)] = static_cast<std::int16_t>(c);
  }
  return m;
}

// names and categories run in parallel. A category's position in them is its number everywhere
// else: in the masks inside info, where it picks the bit, and in readUnknown's groups.
struct CharDefinition {
  std::vector<std::string> names;
  std::vector<df::Category> categories;
  std::vector<std::uint32_t> info; // per BMP unit
};

// Cuts off a comment from '#' on and splits the rest at white space. A blank line or one with
// nothing but a comment gives an empty list, which the callers skip.
std::vector<std::string> words(const std::string& line) {
  std::string s = line.substr(0, line.find('#'));
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

std::uint32_t categoryIndex(const CharDefinition& d, const std::string& name) {
  for (std::size_t i = 0; i < d.names.size(); ++i)
    if (d.names[i] == name) return static_cast<std::uint32_t>(i);
  fail("unknown character category " + name);
}

// Category lines ("NAME INVOKE GROUP LENGTH") define the categories in order; range lines
// ("0xLLLL[..0xHHHH] CAT [CAT...]") give the first category as the character's own and the
// rest as compatible ones; a later line overrides an earlier one.
CharDefinition readCharDef(const fs::path& path) {
  // Goes over the lines twice, first for the categories and then for the ranges, so a range may
  // stand above the category it names. A first word beginning with "0x" tells the two kinds of
  // line apart.
  CharDefinition d;
  const auto all = lines(eucJpToUtf8(readFile(path), path));
  for (const auto& line : all) {
    const auto w = words(line);
    if (w.empty() || w[0].rfind("0x", 0) == 0) continue;
    if (w.size() < 4) fail("bad category line: " + line);
    df::Category c{};
    c.invoke = static_cast<std::uint8_t>(toNumber(w[1], 0, 1, "char.def"));
    c.group = static_cast<std::uint8_t>(toNumber(w[2], 0, 1, "char.def"));
    c.length = static_cast<std::uint8_t>(toNumber(w[3], 0, 255, "char.def"));
    d.names.push_back(w[0]);
    d.categories.push_back(c);
  }
  // Must come before the shifts below, which use a category's index as a bit number.
  if (d.names.empty() || d.names.size() > df::kMaxCategories) fail("bad category count");
  const std::uint32_t fallback = categoryIndex(d, "DEFAULT");
  // Gives every unit the DEFAULT category first, so those that no range line covers have a valid
  // one too.
  d.info.assign(0x10000, df::makeCharInfo(fallback, 1u << fallback));
  for (const auto& line : all) {
    const auto w = words(line);
    if (w.empty() || w[0].rfind("0x", 0) != 0) continue;
    if (w.size() < 2) fail("bad range line: " + line);
    const std::size_t dots = w[0].find("..");
    // Without dots, substr takes the whole word and the range is a single unit. low serves as the
    // lower limit for high, so a reversed range fails instead of covering nothing.
    const long low = toNumber(w[0].substr(0, dots), 0, 0xFFFF, "char.def");
    const long high =
        dots == std::string::npos ? low : toNumber(w[0].substr(dots + 2), low, 0xFFFF, "char.def");
    const std::uint32_t own = categoryIndex(d, w[1]);
    std::uint32_t mask = 0;
    // Starts at 1, so the character's own category is in the mask as well. If KANJI is category 2
    // and DEFAULT category 0, "0x4E00 KANJI DEFAULT" gives own = 2 and mask = 4 | 1 = 5.
    for (std::size_t i = 1; i < w.size(); ++i) mask |= 1u << categoryIndex(d, w[i]);
    for (long u = low; u <= high; ++u) d.info[std::size_t(u)] = df::makeCharInfo(own, mask);
  }
  return d;
}

// Gathers the templates by category before joining them, because a category refers to its
// templates as one run by start and count, while unk.def may list them in any order. It writes
// those runs into d: with two templates for the first category and three for the second, the
// starts are 0 and 2. A category without a template is an error.
std::vector<df::Template> readUnknown(const fs::path& path, CharDefinition& d) {
  std::vector<std::vector<df::Template>> perCategory(d.names.size());
  for (const auto& line : lines(eucJpToUtf8(readFile(path), path))) {
    if (line.empty()) continue;
    const auto f = splitCsv(line);
    if (f.size() < 4) fail("short row in unk.def: " + line);
    df::Template t{};
    t.left = static_cast<std::uint16_t>(toNumber(f[1], 0, 65535, "unk.def"));
    t.right = static_cast<std::uint16_t>(toNumber(f[2], 0, 65535, "unk.def"));
    t.cost = static_cast<std::int16_t>(toNumber(f[3], -32768, 32767, "unk.def"));
    perCategory[categoryIndex(d, f[0])].push_back(t);
  }
  std::vector<df::Template> all;
  for (std::size_t c = 0; c < perCategory.size(); ++c) {
    if (perCategory[c].empty()) fail("no unknown-word template for " + d.names[c]);
    d.categories[c].templateStart = static_cast<std::uint16_t>(all.size());
    d.categories[c].templateCount = static_cast<std::uint16_t>(perCategory[c].size());
    all.insert(all.end(), perCategory[c].begin(), perCategory[c].end());
  }
  return all;
}

// Frequent units get small codes, which keeps the double array dense.
std::vector<std::uint16_t> makeCodeMap(const std::vector<Entry>& entries) {
  // Indexed by UTF-16 unit, so a character beyond the BMP counts as its two surrogates.
  std::vector<std::uint64_t> count(0x10000, 0);
  for (const auto& e : entries)
    for (char16_t u : e.surface) ++count[u];
  std::vector<std::uint32_t> units(0x10000);
  std::iota(units.begin(), units.end(), 0u);
  // Stable, so units of equal count stay in order of value and the same input gives the same
  // codes.
  std::stable_sort(units.begin(), units.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return count[a] > count[b]; });
  std::vector<std::uint16_t> code(0x10000, 0);
  // Code 0 stays free: it means a unit that occurs in no surface, and the trie uses it for the end
  // of a key. If あ occurs three times and い twice, they get the codes 1 and 2.
  std::uint16_t next = 1;
  for (std::uint32_t u : units) {
    if (count[u] == 0) break;
    code[u] = next++;
  }
  return code;
}

// Lays the keys out as a double array trie. The child of cell p by code c is cell base[p] + c, and
// that cell's check holds p, which is how a reader knows the step is real. Inner cells have a base
// of 0 or more; a leaf holds -(value + 1), so even value 0 is negative. Free cells have check -1
// and are linked in a list that findBase scans. One builder serves one build, since the cells are
// moved out at the end.
class DoubleArrayBuilder {
public:
  // keys sorted and unique; values[i] belongs to keys[i].
  std::vector<df::TrieCell> build(const std::vector<std::vector<std::uint16_t>>& keys,
                                  const std::vector<std::uint32_t>& values) {
    keys_ = &keys;
    values_ = &values;
    grow(1 << 16);
    // The root's check is -2 because -1 would mean free and any number from 0 up would name a
    // parent.
    take(0, -2); // the root: never a parent's child, never free
    // A node still to be laid out: the keys from lo up to but not including hi share their first
    // depth codes, and cell is where that shared prefix ends.
    struct Work {
      std::int32_t cell;
      std::size_t lo, hi, depth;
    };
    std::vector<Work> stack{{0, 0, keys.size(), 0}};
    std::vector<std::uint16_t> codes;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    while (!stack.empty()) {
      const Work w = stack.back();
      stack.pop_back();
      codes.clear();
      ranges.clear();
      // Sorted order puts a key before its own extensions, so if one ends at this node it is the
      // first of the range. Uniqueness makes it the only one.
      const bool terminal = keys[w.lo].size() == w.depth;
      if (terminal) {
        // The end of a key becomes a child by code 0. It goes in first, which keeps codes
        // ascending, as findBase and fits expect of the first and last element.
        codes.push_back(0);
        ranges.emplace_back(w.lo, w.lo + 1);
      }
      // Each run of keys with the same code at this depth becomes one child.
      for (std::size_t i = terminal ? w.lo + 1 : w.lo; i < w.hi;) {
        const std::uint16_t c = keys[i][w.depth];
        std::size_t j = i + 1;
        while (j < w.hi && keys[j][w.depth] == c) ++j;
        codes.push_back(c);
        ranges.emplace_back(i, j);
        i = j;
      }
      const std::int32_t base = findBase(codes);
      // Indexed only after findBase has returned, since that can grow the array and move the
      // cells.
      cells_[std::size_t(w.cell)].base = base;
      for (std::size_t k = 0; k < codes.size(); ++k) {
        const std::int32_t child = base + codes[k];
        // All children are taken before another node is laid out, so no later search can be given
        // these cells.
        take(child, w.cell);
        const auto [lo, hi] = ranges[k];
        // A key that no other key continues keeps its value in the child itself, without a further
        // cell for code 0. With the keys {1} and {1,2}, the child by 1 holds two keys and goes on
        // the stack; there, codes 0 and 2 both become leaves.
        const bool leaf = codes[k] == 0 || (hi - lo == 1 && keys[lo].size() == w.depth + 1);
        if (leaf)
          cells_[std::size_t(child)].base = -static_cast<std::int32_t>(values[lo]) - 1;
        else
          stack.push_back({child, lo, hi, w.depth + 1});
      }
    }
    // Cuts off the free cells at the end that growing in large steps left over. Cells inside the
    // array stay, even if free.
    std::size_t used = cells_.size();
    while (used > 1 && cells_[used - 1].check == -1) --used;
    cells_.resize(used);
    return std::move(cells_);
  }

private:
  // Keeps the five arrays the same length. New cells go to the end of the free list, which
  // therefore stays in ascending order and offers the lowest cells first.
  void grow(std::size_t extra) {
    const std::size_t old = cells_.size();
    cells_.resize(old + extra, df::TrieCell{0, -1});
    next_.resize(old + extra, -1);
    prev_.resize(old + extra, -1);
    tries_.resize(old + extra, 0);
    listed_.resize(old + extra, 0);
    for (std::size_t i = old; i < old + extra; ++i) link(static_cast<std::int32_t>(i));
  }

  void link(std::int32_t i) {
    prev_[std::size_t(i)] = tail_;
    next_[std::size_t(i)] = -1;
    if (tail_ >= 0)
      next_[std::size_t(tail_)] = i;
    else
      head_ = i;
    tail_ = i;
    listed_[std::size_t(i)] = 1;
  }

  void unlink(std::int32_t i) {
    // A cell may have left the list already, when findBase gave up on it, and be taken as a child
    // later; without this test its stale neighbours would be linked together again.
    if (!listed_[std::size_t(i)]) return;
    const std::int32_t p = prev_[std::size_t(i)], n = next_[std::size_t(i)];
    if (p >= 0)
      next_[std::size_t(p)] = n;
    else
      head_ = n;
    if (n >= 0)
      prev_[std::size_t(n)] = p;
    else
      tail_ = p;
    listed_[std::size_t(i)] = 0;
  }

  // The one way a cell becomes used: check and list must change together, or findBase would keep
  // trying an occupied cell.
  void take(std::int32_t i, std::int32_t parent) {
    cells_[std::size_t(i)].check = parent;
    unlink(i);
  }

  bool fits(std::int32_t base, const std::vector<std::uint16_t>& codes) {
    // codes ascend, so the last gives the highest cell needed. With base 10 and codes {1,4}, the
    // array must have 15 cells.
    const std::size_t need = std::size_t(base) + codes.back() + 1;
    if (need > cells_.size()) grow(std::max<std::size_t>(need - cells_.size(), 1 << 16));
    for (std::uint16_t c : codes)
      if (cells_[std::size_t(base) + c].check != -1) return false;
    return true;
  }

  // First free cell e of the scan list with e - codes[0] usable as base; a cell that failed
  // often leaves the scan list (it stays free and can still be taken as someone's child).
  std::int32_t findBase(const std::vector<std::uint16_t>& codes) {
    std::int32_t e = head_;
    for (;;) {
      if (e < 0) {
        const std::size_t old = cells_.size();
        grow(1 << 16);
        // The list ran out, so the search goes on at the first of the new cells.
        e = static_cast<std::int32_t>(old);
      }
      // Puts the first child on e. With codes {3,5}, e = 1 gives base -2 and is passed over, while
      // e = 4 gives base 1 and needs the cells 4 and 6.
      const std::int32_t base = e - codes[0];
      if (base >= 0 && fits(base, codes)) return base;
      // Read after fits, which may have grown the array and linked new cells behind e.
      const std::int32_t n = next_[std::size_t(e)];
      // The 33rd failure takes the cell out of the scan, so that crowded regions do not slow down
      // every later search.
      if (++tries_[std::size_t(e)] > 32) unlink(e);
      e = n;
    }
  }

  const std::vector<std::vector<std::uint16_t>>* keys_ = nullptr;
  const std::vector<std::uint32_t>* values_ = nullptr;
  std::vector<df::TrieCell> cells_;
  std::vector<std::int32_t> next_, prev_;
  std::vector<std::uint8_t> tries_, listed_;
  // Both are -1 while the list is empty.
  std::int32_t head_ = -1, tail_ = -1;
};

// Copies the elements as they lie in memory, with the byte order of the machine that runs the
// tool; T must therefore be a plain type without pointers.
template <typename T> void appendBytes(std::string& out, const std::vector<T>& v) {
  out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
}

// Collects the sections behind the header. Offsets count from the start of the file, so the
// header's size is part of them, and each section starts at a multiple of 8: at 21 bytes, three
// zeros come first and the section begins at 24. The recorded size leaves the padding out.
struct Output {
  df::Header header{};
  std::string body;
  void addSection(df::Section s, const std::string& bytes) {
    while ((sizeof(df::Header) + body.size()) % 8 != 0) body.push_back('\0');
    header.sections[s] = {static_cast<std::uint32_t>(sizeof(df::Header) + body.size()),
                          static_cast<std::uint32_t>(bytes.size())};
    body += bytes;
  }
  template <typename T> void add(df::Section s, const std::vector<T>& v) {
    std::string bytes;
    appendBytes(bytes, v);
    addSection(s, bytes);
  }
};

// New context ids: those of the order file's line first, in its order, then the rest as they
// were; id 0 (the start and end of a sentence) stays 0.
std::vector<std::uint16_t> renumbering(const std::string& line, std::uint32_t ids) {
  // The result is a permutation of the ids, which renumber relies on. With five ids and the line
  // "left 3 1", 3 becomes 1 and 1 becomes 2; the others follow as 2 to 3 and 4 to 4.
  std::vector<std::uint16_t> newId(ids, 0);
  std::vector<bool> placed(ids, false);
  std::uint16_t next = 1;
  placed[0] = true;
  std::istringstream in(line);
  std::string word;
  in >> word; // "left" or "right"
  for (long id; in >> id;) {
    // Ids outside the matrix and repeated ones are passed over, so a number is given out once per
    // id.
    if (id < 0 || id >= long(ids) || placed[std::size_t(id)]) continue;
    placed[std::size_t(id)] = true;
    newId[std::size_t(id)] = next++;
  }
  for (std::uint32_t id = 1; id < ids; ++id)
    if (!placed[id]) newId[id] = next++;
  return newId;
}

struct ContextOrder {
  std::vector<std::uint16_t> left, right; // new id by old id
};

// Looks for the two lines by their first word and ignores the rest, such as comments; if one
// occurs twice, the last counts. Each side is renumbered by its own size, as the matrix need not
// be square.
ContextOrder readContextOrder(const fs::path& path, const Matrix& matrix) {
  std::string left, right;
  for (const auto& line : lines(readFile(path))) {
    if (line.rfind("left ", 0) == 0) left = line;
    if (line.rfind("right ", 0) == 0) right = line;
  }
  if (left.empty() || right.empty()) fail(path.string() + ": no left and right lines");
  return {renumbering(left, matrix.left), renumbering(right, matrix.right)};
}

// The analysis reads the matrix at [left * rights + right]: with the ids it reads most often
// made the smallest, almost every read falls in one corner that stays in the cache. Only the
// names change, so every analysis is the same.
void renumber(const ContextOrder& o, Matrix& matrix, std::vector<df::Token>& tokens,
              std::vector<df::Template>& templates) {
  // The ids are used as indexes here, so compile checks them against the matrix before it calls
  // this.
  for (df::Token& t : tokens) t.left = o.left[t.left], t.right = o.right[t.right];
  for (df::Template& t : templates) t.left = o.left[t.left], t.right = o.right[t.right];
  // A second array is needed because writing in place would overwrite costs not yet moved. As both
  // orders are permutations, each cell is written exactly once.
  std::vector<std::int16_t> costs(matrix.costs.size());
  for (std::size_t l = 0; l < matrix.left; ++l)
    for (std::size_t r = 0; r < matrix.right; ++r)
      costs[std::size_t(o.left[l]) * matrix.right + o.right[r]] =
          matrix.costs[l * matrix.right + r];
  matrix.costs = std::move(costs);
}

void compile(const fs::path& folder, const fs::path& outputPath, const fs::path& patch,
             const fs::path& contextOrder) {
  std::vector<Entry> entries = readLexicon(folder);
  // Comes before the code map and the sorting, so that added words get codes for their characters
  // and are grouped with the other entries of their surface.
  if (!patch.empty()) applyPatch(entries, readPatch(patch), readContextIds(folder / "left-id.def"));
  Matrix matrix = readMatrix(folder / "matrix.def");
  CharDefinition chars = readCharDef(folder / "char.def");
  // Also fills in the template runs of chars.categories, which are written out below.
  std::vector<df::Template> templates = readUnknown(folder / "unk.def", chars);

  const std::vector<std::uint16_t> codeMap = makeCodeMap(entries);
  std::vector<std::vector<std::uint16_t>> coded(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    for (char16_t u : entries[i].surface) coded[i].push_back(codeMap[u]);
  std::vector<std::uint32_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0u);
  // Sorts by codes rather than by characters, as the trie builder needs its keys in that order.
  // Stability keeps the entries of one surface in lexicon order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return coded[a] < coded[b]; });

  std::vector<df::Token> tokens;
  std::vector<char16_t> readings;
  std::unordered_map<std::u16string, std::uint32_t> readingAt;
  std::vector<std::vector<std::uint16_t>> keys;
  std::vector<std::uint32_t> values;
  // Each round handles one surface: the entries from i up to j become neighbouring tokens, with
  // one key and one value for the trie.
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j < order.size() && coded[order[j]] == coded[order[i]]) ++j;
    // The value below packs the number of tokens into its low bits and the first token's index
    // above them, so both are limited.
    if (j - i >= (1u << df::kValueCountBits) || tokens.size() >= (1u << 23))
      fail("too many entries for one surface");
    keys.push_back(coded[order[i]]);
    // For three tokens starting at index 40, this is 40 shifted up by kValueCountBits, with 3 in
    // the low bits. It must be built before the loop adds the tokens, while tokens.size() is still
    // the first index.
    values.push_back(static_cast<std::uint32_t>(tokens.size() << df::kValueCountBits | (j - i)));
    for (std::size_t k = i; k < j; ++k) {
      const Entry& e = entries[order[k]];
      if (e.left >= matrix.left || e.right >= matrix.right) fail("context id beyond the matrix");
      if (e.reading.size() > 0xFFFF) fail("reading too long");
      // Equal readings share one place in the pool. A first reading of three units gets offset 0,
      // a different one of two units offset 3, and when the first comes again it gets 0 without
      // being stored twice.
      auto [it, fresh] =
          readingAt.try_emplace(e.reading, static_cast<std::uint32_t>(readings.size()));
      if (fresh) readings.insert(readings.end(), e.reading.begin(), e.reading.end());
      tokens.push_back(
          {e.left, e.right, e.cost, static_cast<std::uint16_t>(e.reading.size()), it->second});
    }
    i = j;
  }
  for (const auto& t : templates)
    if (t.left >= matrix.left || t.right >= matrix.right) fail("template id beyond the matrix");
  // Runs after the ids of tokens and templates have been checked. The trie values are positions of
  // tokens, not context ids, so renumbering leaves them valid.
  if (!contextOrder.empty())
    renumber(readContextOrder(contextOrder, matrix), matrix, tokens, templates);

  const std::vector<df::TrieCell> trie = DoubleArrayBuilder().build(keys, values);

  Output out;
  std::memcpy(out.header.magic, df::kMagic, sizeof df::kMagic);
  out.header.version = df::kVersion;
  out.header.matrixRight = matrix.right;
  out.header.matrixLeft = matrix.left;
  out.header.spaceInfo = chars.info[0x20];
  const std::uint32_t fallback = categoryIndex(chars, "DEFAULT");
  out.header.defaultInfo = df::makeCharInfo(fallback, 1u << fallback);
  out.add(df::kCodeMap, codeMap);
  out.add(df::kTrie, trie);
  out.add(df::kTokens, tokens);
  out.add(df::kReadings, readings);
  out.add(df::kMatrix, matrix.costs);
  out.add(df::kCharInfo, chars.info);
  out.add(df::kCategories, chars.categories);
  out.add(df::kTemplates, templates);
  const std::size_t total = sizeof(df::Header) + out.body.size();
  if (total > 0xFFFFFFFFu) fail("dictionary too large");
  // The header must be complete by now, with the sections that out.add entered and this size,
  // because the image below takes a copy of it.
  out.header.fileSize = static_cast<std::uint32_t>(total);

  // The program checks only the sections when it loads the file; every entry is checked here.
  std::string image(reinterpret_cast<const char*>(&out.header), sizeof out.header);
  image += out.body;
  // Checks the image in memory, before anything is written, so a failure leaves an existing output
  // file as it was.
  if (!mirabo::ReadingDictionary::fromBytes(
          {reinterpret_cast<const unsigned char*>(image.data()), image.size()},
          mirabo::DictionaryCheck::Entries))
    fail("the compiled dictionary does not pass the loader's checks");

  const fs::path temporary = outputPath.string() + ".tmp";
  {
    // The inner block closes the stream before the file is renamed.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(image.data(), static_cast<std::streamsize>(image.size()));
    // An error seen here throws before the old dictionary is removed.
    if (!file) fail("cannot write " + temporary.string());
  }
  std::error_code ignored;
  fs::remove(outputPath, ignored); // a rename onto an existing file fails on Windows
  fs::rename(temporary, outputPath);
  std::printf("dict_compile: %zu entries, %zu surfaces, %zu trie cells, %zu bytes\n", tokens.size(),
              keys.size(), trie.size(), total);
}

} // namespace

// Every entry of a compiled file, as the program's load does not check them.
int verify(const char* path) {
  auto dictionary = mirabo::ReadingDictionary::fromMapping(
      mirabo::MappedFile::open(path, mirabo::ReadingDictionary::kLargestFile),
      mirabo::DictionaryCheck::Entries);
  std::printf("dict_compile: %s %s\n", path, dictionary ? "passes every check" : "is damaged");
  // Becomes the exit status of the process.
  return dictionary ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--verify") == 0) return verify(argv[2]);
  fs::path patch, order;
  int first = 1;
  // Options come in pairs of name and value, in either order, ahead of the two paths; first + 1 <
  // argc makes sure that the value exists. An option not given leaves its path empty, which
  // compile takes as "none".
  for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
    if (std::strcmp(argv[first], "--patch") == 0)
      patch = argv[first + 1];
    else if (std::strcmp(argv[first], "--order") == 0)
      order = argv[first + 1];
    else
      break;
  }
  if (argc - first != 2) {
    std::fprintf(stderr, "usage: dict_compile [--patch <patch.tsv>] [--order <context order>] "
                         "<ipadic folder> <output file>\n"
                         "       dict_compile --verify <dictionary file>\n");
    // Status 2 means a wrong command line, 1 a failed compilation.
    return 2;
  }
  try {
    compile(argv[first], argv[first + 1], patch, order);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dict_compile: %s\n", e.what());
    return 1;
  }
  return 0;
}
