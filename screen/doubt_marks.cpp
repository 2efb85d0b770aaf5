#include "screen/doubt_marks.h"

#include <algorithm>
#include <vector>

#include "screen/canvas.h"
#include "screen/display_scale.h"

namespace mirabo {
namespace {

struct Row {
  size_t begin;
  size_t end;
  std::vector<int> extents; // x after each unit of the row, from its left edge
};

// Rows as DT_WORDBREAK makes them: as much as fits, taken back to just after the last space
// when the row would otherwise end inside a word (a sentence without spaces breaks anywhere).
// No row of the band holds more units than it has pixels: a long line is measured only so far.
constexpr size_t MeasuredUnits = 1024;

std::vector<Row> rowsOf(HDC dc, std::u16string_view text, int width, int rowCount) {
  std::vector<Row> rows;
  for (size_t at = 0; at < text.size() && static_cast<int>(rows.size()) < rowCount;) {
    const size_t measured = std::min(text.size() - at, MeasuredUnits);
    Row row{at, text.size(), std::vector<int>(measured)};
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, reinterpret_cast<const wchar_t*>(text.data() + at),
                          static_cast<int>(measured), width, &fit, row.extents.data(), &size);
    size_t end = at + static_cast<size_t>(std::max(fit, 1));
    const size_t lineBreak = text.substr(at, end - at).find_first_of(u"\r\n");
    if (lineBreak != std::u16string_view::npos) {
      // A line break in a document's line ends the row, as it does for DrawTextW.
      row.end = at + lineBreak;
      rows.push_back(std::move(row));
      at += lineBreak;
      at += text.substr(at, 2) == u"\r\n" ? 2 : 1;
      continue;
    }
    if (end < text.size() && text[end] != u' ') {
      const size_t space = text.substr(at, end - at).rfind(u' ');
      if (space != std::u16string_view::npos && space > 0) end = at + space + 1;
    }
    row.end = std::min(end, text.size());
    rows.push_back(std::move(row));
    at = rows.back().end;
    while (at < text.size() && text[at] == u' ') ++at; // spaces at a break are not drawn
  }
  return rows;
}

// Dots of one pixel a dot apart at 100 %, as large as the screen is drawn at other scales.
void dottedLine(HDC dc, int x0, int x1, int y, int dot) {
  for (int x = x0; x < x1; x += 2 * dot)
    for (int dy = 0; dy < dot; ++dy)
      for (int dx = 0; dx < dot && x + dx < x1; ++dx)
        SetPixelV(dc, x + dx, y + dy, DoubtMarkColour);
}

} // namespace

void markDoubtfulWords(HDC dc, const ClientContext& c, std::u16string_view text, RECT inside) {
  if (c.doubtfulWords.empty() || text != c.doubtfulText) return;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  if (metrics.tmHeight <= 0) return;
  const int dot = std::max(1, scaledPixels(canvasScale(c), 1));
  int top = inside.top;
  const int rowCount = (inside.bottom - inside.top + metrics.tmHeight - 1) / metrics.tmHeight;
  for (const Row& row : rowsOf(dc, text, inside.right - inside.left, rowCount)) {
    const int y = std::min<int>(top + metrics.tmAscent + dot, inside.bottom - dot);
    for (const auto& [begin, end] : c.doubtfulWords) {
      const size_t b = std::max<size_t>(begin, row.begin);
      const size_t e = std::min<size_t>(end, row.end);
      if (b >= e) continue;
      const int x0 = b > row.begin ? row.extents[b - row.begin - 1] : 0;
      const int x1 = row.extents[e - row.begin - 1];
      dottedLine(dc, inside.left + x0, inside.left + x1, y, dot);
    }
    top += metrics.tmHeight;
  }
}

} // namespace mirabo
