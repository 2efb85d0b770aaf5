#include "screen/doubt_marks.h"

#include <algorithm>
#include <vector>

namespace mirabo {
namespace {

struct Row {
  size_t begin;
  size_t end;
  std::vector<int> extents; // x after each unit of the row, from its left edge
};

// Rows as DT_WORDBREAK makes them: as much as fits, taken back to just after the last space
// when the row would otherwise end inside a word (a sentence without spaces breaks anywhere).
std::vector<Row> rowsOf(HDC dc, std::u16string_view text, int width) {
  std::vector<Row> rows;
  for (size_t at = 0; at < text.size();) {
    Row row{at, text.size(), std::vector<int>(text.size() - at)};
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, reinterpret_cast<const wchar_t*>(text.data() + at),
                          static_cast<int>(text.size() - at), width, &fit, row.extents.data(),
                          &size);
    size_t end = at + static_cast<size_t>(std::max(fit, 1));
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

void dottedLine(HDC dc, int x0, int x1, int y) {
  for (int x = x0; x < x1; x += 2) SetPixelV(dc, x, y, DoubtMarkColour);
}

} // namespace

void markDoubtfulWords(HDC dc, const ClientContext& c, std::u16string_view text, RECT inside) {
  if (c.doubtfulWords.empty() || text != c.doubtfulText) return;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  int top = inside.top;
  for (const Row& row : rowsOf(dc, text, inside.right - inside.left)) {
    const int y = std::min<int>(top + metrics.tmAscent + 1, inside.bottom - 1);
    for (const auto& [begin, end] : c.doubtfulWords) {
      const size_t b = std::max<size_t>(begin, row.begin);
      const size_t e = std::min<size_t>(end, row.end);
      if (b >= e) continue;
      const int x0 = b > row.begin ? row.extents[b - row.begin - 1] : 0;
      const int x1 = row.extents[e - row.begin - 1];
      dottedLine(dc, inside.left + x0, inside.left + x1, y);
    }
    top += metrics.tmHeight;
    if (top >= inside.bottom) break;
  }
}

} // namespace mirabo
