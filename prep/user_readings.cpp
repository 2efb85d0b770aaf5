/*
 * Reads the user's word list and lays it over another reading service. parseUserReadings keeps one
 * entry for each word, and CorrectedReadings indexes the entries by first unit. readingOf then
 * walks the text, takes the user's reading wherever a listed word begins and passes the stretches
 * between to the service underneath. If one stretch cannot be read, the whole text has no reading.
 */
#include "prep/user_readings.h"

#include "engine/utf.h"

#include <algorithm>
#include <unordered_map>

namespace mirabo {
namespace {

bool isSpace(char16_t u) {
  return u == u' ' || u == u'\t' || u == u'\u3000';
}

// Also drops the CR that is left when a CR LF file is cut at its LFs.
std::u16string_view trimmed(std::u16string_view s) {
  while (!s.empty() && (isSpace(s.front()) || s.front() == u'\r')) s.remove_prefix(1);
  while (!s.empty() && (isSpace(s.back()) || s.back() == u'\r')) s.remove_suffix(1);
  return s;
}

// Hiragana, katakana (made hiragana) and ー; false for anything else.
bool toHiraganaReading(std::u16string_view kana, std::u16string& out) {
  out.clear();
  for (char16_t u : kana) {
    // Katakana lies 0x60 above hiragana: カ is 0x30AB and becomes 0x304B, か. The mark ー is outside
    // this range and is kept as it is.
    if (u >= 0x30A1 && u <= 0x30F6)
      out.push_back(static_cast<char16_t>(u - 0x60));
    else if ((u >= 0x3041 && u <= 0x3096) || u == u'ー')
      out.push_back(u);
    else
      return false;
  }
  // An empty reading is refused, which also refuses a line holding a word alone.
  return !out.empty();
}

// One hiragana or punctuation mark must keep reading as itself: the splitter relies on it.
bool isSingleMark(std::u16string_view surface) {
  if (surface.size() != 1) return false;
  const char16_t u = surface[0];
  // The ranges take in single ASCII characters and full-width letters and digits as well; a lone
  // kanji or katakana can still be given a reading.
  return (u >= 0x3041 && u <= 0x309F) || u < 0x80 || (u >= 0x3000 && u <= 0x303F) ||
         (u >= 0xFF01 && u <= 0xFF65);
}

// The word ends at the first blank and the rest, trimmed, is the reading. A blank inside the
// reading makes it fail, since only kana pass.
bool parseLine(std::u16string_view line, UserReading& word) {
  std::size_t gap = 0;
  while (gap < line.size() && !isSpace(line[gap])) ++gap;
  const std::u16string_view surface = line.substr(0, gap);
  const std::u16string_view reading = trimmed(line.substr(gap));
  // U+FFFD stands for bytes that were not valid UTF-8, so such a word could not match real text.
  if (surface.empty() || isSingleMark(surface) || surface.find(u'\uFFFD') != surface.npos)
    return false;
  if (!toHiraganaReading(reading, word.reading)) return false;
  word.surface.assign(surface);
  return true;
}

} // namespace

UserReadings parseUserReadings(std::string_view utf8) {
  UserReadings result;
  std::unordered_map<std::u16string, std::size_t> indexOf;
  std::u16string text = utf8ToUtf16(utf8);
  if (!text.empty() && text[0] == u'\uFEFF') text.erase(0, 1);
  std::u16string_view rest = text;
  while (!rest.empty()) {
    // find gives npos on a last line without LF; both min calls hold the cut inside the text.
    const std::size_t end = std::min(rest.find(u'\n'), rest.size());
    const std::u16string_view line = trimmed(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.empty() || line[0] == u'#') continue;
    UserReading word;
    if (!parseLine(line, word)) {
      ++result.badLines;
      continue;
    }
    // A later line for the same word wins; looked up by surface so a long file stays linear.
    const auto [at, added] = indexOf.try_emplace(word.surface, result.words.size());
    // The map has its own copy of the surface by now, so word can be moved from. A replacement
    // keeps the place of the first line for that word.
    if (added)
      result.words.push_back(std::move(word));
    else
      result.words[at->second] = std::move(word);
  }
  return result;
}

// underneath is borrowed and may be null; then only listed words and blanks can be read.
CorrectedReadings::CorrectedReadings(UserReadings readings, ReadingService* underneath)
    : words_(std::move(readings.words)), underneath_(underneath) {
  for (std::size_t i = 0; i < words_.size(); ++i) byFirstUnit_[words_[i].surface[0]].push_back(i);
  // Longest first, so the first hit in wordAt is the longest: with 東京 and 東京都 listed, 東京都民 matches
  // 東京都.
  for (auto& [unit, list] : byFirstUnit_)
    std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
      return words_[a].surface.size() > words_[b].surface.size();
    });
}

// text must not be empty, as its first unit picks the list. The result points into words_.
const UserReading* CorrectedReadings::wordAt(std::u16string_view text) const {
  const auto it = byFirstUnit_.find(text[0]);
  if (it == byFirstUnit_.end()) return nullptr;
  for (std::size_t i : it->second)
    if (text.starts_with(words_[i].surface)) return &words_[i];
  return nullptr;
}

// Each copy has its own piece_ buffer, so two threads do not share one. A service underneath that
// has no worker means none here either.
std::unique_ptr<ReadingService> CorrectedReadings::worker() {
  std::unique_ptr<ReadingService> below = underneath_ ? underneath_->worker() : nullptr;
  if (underneath_ && !below) return nullptr;
  auto copy = std::make_unique<CorrectedReadings>(UserReadings{words_, 0}, below.get());
  copy->ownUnderneath_ = std::move(below);
  return copy;
}

// Whitespace between two user words has no reading of its own and is kept.
bool CorrectedReadings::readPiece(std::u16string_view piece, std::u16string& reading) {
  // Two listed words side by side leave an empty piece, which passes here and adds nothing.
  if (trimmed(piece).empty()) {
    reading.append(piece);
    return true;
  }
  if (!underneath_ || !underneath_->readingOf(piece, piece_)) return false;
  reading += piece_;
  return true;
}

bool CorrectedReadings::readingOf(std::u16string_view text, std::u16string& reading) {
  reading.clear();
  if (words_.empty()) return underneath_ && underneath_->readingOf(text, reading);
  bool read = true;
  // The first unit not read yet. With 東京都 listed, 東京都へ行く takes the user's reading, moves start to
  // 3, finds no further word and passes へ行く on as the last piece.
  std::size_t start = 0;
  for (std::size_t i = 0; read && i < text.size();) {
    const UserReading* word = wordAt(text.substr(i));
    if (!word) {
      ++i;
      continue;
    }
    // The stretch before the word goes first to keep text order; a failure here ends the loop, and
    // what was gathered is cleared below.
    read = readPiece(text.substr(start, i - start), reading);
    reading += word->reading;
    i += word->surface.size();
    start = i;
  }
  if (!read || !readPiece(text.substr(start), reading)) {
    reading.clear();
    return false;
  }
  return !reading.empty();
}

} // namespace mirabo
