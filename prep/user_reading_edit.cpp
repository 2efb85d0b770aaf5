/*
 * Checks a corrected reading and writes it into the text of the user's readings file.
 * checkUserReading builds the line the file would hold and runs it through the file's own line
 * parser, so both accept the same words. withUserReading expects a pair that passed this check; it
 * works on the text in memory and leaves reading and saving the file to its caller.
 */
#include "prep/user_reading_edit.h"

#include "engine/utf.h"
#include "prep/user_readings.h"

namespace mirabo {
namespace {

// Line ends count too: inside a word they would break its line in two.
bool isSpace(char16_t u) {
  return u == u' ' || u == u'\t' || u == u'\u3000' || u == u'\r' || u == u'\n';
}

std::u16string_view trimmed(std::u16string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Looks up each kana alone, so one without an entry of its own refuses the whole reading.
bool typable(std::u16string_view hiragana, const KanaRomajiTable& table) {
  for (char16_t u : hiragana)
    if (!table.hasEntry({&u, 1})) return false;
  return true;
}

// Where the line for surface that the parser would read last begins and ends (without its line
// end), or npos.
struct LineSpan {
  // Byte offsets into the UTF-8 file, not UTF-16 units, so withUserReading can cut the file there.
  std::size_t begin = std::string::npos;
  std::size_t end = 0;
};

LineSpan lastLineFor(std::string_view file, std::u16string_view surface) {
  LineSpan found;
  for (std::size_t at = 0; at < file.size();) {
    std::size_t end = file.find('\n', at);
    if (end == std::string_view::npos) end = file.size();
    std::size_t contentEnd = end;
    // The CR stays outside the span, so a replaced line keeps its own line end.
    if (contentEnd > at && file[contentEnd - 1] == '\r') --contentEnd;
    std::u16string line = utf8ToUtf16(file.substr(at, contentEnd - at));
    // A BOM would otherwise count as part of the first word and hide a match; the span still
    // begins at byte 0.
    if (at == 0 && !line.empty() && line[0] == u'\uFEFF') line.erase(0, 1);
    UserReading word;
    // No early exit: each later match overwrites the earlier one, which leaves the last.
    if (parseUserReadingLine(line, word) && word.surface == surface) found = {at, contentEnd};
    at = end + 1;
  }
  return found;
}

std::string lineFor(std::u16string_view surface, std::u16string_view hiragana) {
  return utf16ToUtf8(surface) + "\t" + utf16ToUtf8(hiragana);
}

} // namespace

UserReadingCheck checkUserReading(std::u16string_view surface, std::u16string_view typed,
                                  const KanaRomajiTable& table, std::u16string& hiragana) {
  hiragana.clear();
  if (surface.empty()) return UserReadingCheck::NoWord;
  for (char16_t u : surface)
    if (isSpace(u)) return UserReadingCheck::WordHasSpace;
  if (surface[0] == u'#') return UserReadingCheck::CommentMark;
  const std::u16string_view reading = trimmed(typed);
  // The same test the file's lines get: a reading the file would refuse is refused here.
  UserReading word;
  std::u16string line(surface);
  line += u'\t';
  line += reading;
  if (!parseUserReadingLine(line, word)) {
    // A second try with a reading that is certainly kana shows which half was refused. If it fails
    // too, the word is at fault; if it passes, as for 学校 typed as "gakkou", the reading is.
    if (!parseUserReadingLine(std::u16string(surface) + u"\tあい", word))
      return UserReadingCheck::NoWord;
    return UserReadingCheck::NotKana;
  }
  if (!typable(word.reading, table)) return UserReadingCheck::NotTypable;
  hiragana = std::move(word.reading);
  return UserReadingCheck::Accepted;
}

std::string withUserReading(std::string_view file, std::u16string_view surface,
                            std::u16string_view hiragana) {
  const LineSpan last = lastLineFor(file, surface);
  std::string out;
  if (last.begin != std::string::npos) {
    out.append(file.substr(0, last.begin));
    // Keep a BOM that begins the line being replaced.
    if (last.begin == 0 && file.starts_with("\xEF\xBB\xBF")) out += "\xEF\xBB\xBF";
    out += lineFor(surface, hiragana);
    // The rest starts with the old line's own line end, so none is added.
    out.append(file.substr(last.end));
    return out;
  }
  if (file.empty()) return "\xEF\xBB\xBF" + lineFor(surface, hiragana) + "\r\n";
  const std::size_t firstBreak = file.find('\n');
  // The first line break decides the style for the added line; a file with no break gets CR LF.
  const bool crlf =
      firstBreak != std::string_view::npos && firstBreak > 0 && file[firstBreak - 1] == '\r';
  const char* lineEnd = crlf || firstBreak == std::string_view::npos ? "\r\n" : "\n";
  out.assign(file);
  // Without this the new line would run on from an unfinished last one.
  if (!out.ends_with('\n')) out += lineEnd;
  out += lineFor(surface, hiragana);
  out += lineEnd;
  return out;
}

} // namespace mirabo
