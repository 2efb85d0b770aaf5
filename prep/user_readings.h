#pragma once
// The user's own readings: a plain UTF-8 file beside the exe (UserReadings.txt), one word a line,
// its surface and its reading separated by a tab or spaces ("今日	こんにち"); '#' starts a
// comment line. These words are read as the user wrote them wherever they occur, in preference to
// the IME or the dictionary. A line that does not hold a word and a kana reading is skipped and
// counted; it never stops the program.
#include "prep/reading_service.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mirabo {

struct UserReading {
  std::u16string surface;
  std::u16string reading; // hiragana
};

struct UserReadings {
  std::vector<UserReading> words; // a later line for the same surface replaces an earlier one
  int badLines = 0;
};

UserReadings parseUserReadings(std::string_view utf8);

// Reads text with the user's words put in: the longest user word at each place is read as the
// user wrote it, the text between them by the service underneath.
class CorrectedReadings : public ReadingService {
public:
  CorrectedReadings(UserReadings readings, ReadingService* underneath);
  bool readingOf(std::u16string_view text, std::u16string& reading) override;
  // The same words over a worker of the service underneath; null when that has none.
  std::unique_ptr<ReadingService> worker() override;
  bool empty() const { return words_.empty(); }

private:
  const UserReading* wordAt(std::u16string_view text) const;
  bool readPiece(std::u16string_view piece, std::u16string& reading);

  std::vector<UserReading> words_;
  std::unordered_map<char16_t, std::vector<std::size_t>> byFirstUnit_; // longest first
  ReadingService* underneath_;
  std::unique_ptr<ReadingService> ownUnderneath_; // a worker's
  std::u16string piece_;
};

} // namespace mirabo
