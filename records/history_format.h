#pragma once
// Texts of the history and per-document records dialogs: every figure the user reads there is
// formatted here, so both builds print the same characters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/clock.h"
#include "records/stats.h"

namespace mirabo {

// A double truncated toward zero to a 32-bit integer; a value that is not a finite number gives 0
// (finiteOrZero) and values beyond the range stop at its ends, so a foreign Record.bin can never
// make the conversion undefined.
int32_t truncatedInt(double value);

// "98.7%": the whole percent and the tenth are truncated separately, so 0.99999 shows 99.9%.
std::u16string formatAccuracy(double accuracy);
// "2021/05/03 14:07"
std::u16string formatRecordDate(const SystemTime& time);
// "287" for 287.9
std::u16string formatSpeed(double speed);
std::u16string formatCount(int32_t count);
// "mm:ss" or "mm:ss.mmm" of a duration, as the screens and both records dialogs show it;
// minutes are not wrapped at 60 (3723004 ms: "62:03.004", 6000000 ms: "100:00.000"). The
// buffer form always NUL-terminates within capacity; false only when the text had to be cut.
bool formatDuration(uint32_t milliseconds, char16_t* buffer, size_t capacity,
                    bool withMilliseconds);
std::u16string formatDuration(uint32_t milliseconds, bool withMilliseconds);

// The graph area's notice while fewer than MinStatsRecords results are stored.
std::u16string graphNoticeText();
// "入力スキル：Lv. 27"
std::u16string levelText(const SkillStats& stats);
// "精度：97, 集中：100, 安定：84"
std::u16string indexText(const SkillStats& stats);

// Texts of an empty best-result entry in the per-document records dialog.
inline constexpr char16_t EmptyElapsedText[] = u"--:--.---";
inline constexpr char16_t EmptySpeedText[] = u"---";
inline constexpr char16_t EmptyAccuracyText[] = u"---.-%";
inline constexpr char16_t EmptyMissesText[] = u"---";
inline constexpr char16_t EmptyDateText[] = u"----/--/-- --:--";

// "文書 #1 (Doc1.bin)"
std::u16string documentListText(std::u16string_view title, std::u16string_view fileName);

} // namespace mirabo
