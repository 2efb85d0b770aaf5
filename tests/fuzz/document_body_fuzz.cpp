// A document's body from any bytes, walked at once and in slices of any budget (both must give
// the same lines, all inside the body), and any lines written as a document and read back.
#include <cstring>
#include <vector>

#include "docs/document.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

// Compares the texts unit for unit, not where they lie: the round trip sets lines over the
// original strings against lines that point into the composed body.
bool sameLines(const std::vector<DocumentLine>& a, const std::vector<DocumentLine>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].displayText != b[i].displayText || a[i].reading != b[i].reading) return false;
  return true;
}

// An empty part passes wherever it points, since it has no unit that could lie outside. A part
// with units needs both its ends within whole.
bool inside(std::u16string_view part, std::u16string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void checkWalk(std::u16string_view body, uint32_t lineCount, FuzzedDataProvider& budgets) {
  const std::vector<DocumentLine> lines = readDocumentLines(body, lineCount);
  FUZZ_CHECK(lines.size() <= lineCount);
  for (const DocumentLine& line : lines) {
    FUZZ_CHECK(inside(line.displayText, body) && inside(line.reading, body));
    FUZZ_CHECK(line.displayText.find(u'\0') == std::u16string_view::npos);
    FUZZ_CHECK(line.reading.find(u'\0') == std::u16string_view::npos);
  }

  DocumentBodyReader reader(body, lineCount);
  std::vector<DocumentLine> sliced;
  DocumentLine line;
  size_t calls = 0;
  while (!reader.finished()) {
    // Once the input runs out, the provider returns the low bound, so the rest of the walk goes
    // one unit at a time.
    const size_t budget = budgets.ConsumeIntegralInRange<size_t>(1, 64);
    const size_t before = reader.position();
    if (reader.next(line, budget)) sliced.push_back(line);
    // A call that completes no line must still move on by at least one unit, or the loop would not
    // end. That bounds the calls too: a body of 10 units has to be finished after at most 10, and
    // an empty one before the first.
    FUZZ_CHECK(reader.position() > before && reader.position() - before <= budget);
    FUZZ_CHECK(reader.position() <= reader.size());
    FUZZ_CHECK(reader.linesDone() <= lineCount);
    FUZZ_CHECK(++calls <= body.size());
  }
  FUZZ_CHECK(sameLines(lines, sliced));
}

// Lines without NUL units survive composing and reading.
void checkRoundTrip(FuzzedDataProvider& input) {
  std::vector<std::u16string> texts;
  const size_t count = input.ConsumeIntegralInRange<size_t>(0, 8);
  for (size_t i = 0; i < 2 * count; ++i) {
    std::u16string text = fuzz::unitsFrom(input, 40);
    for (char16_t& unit : text)
      if (unit == u'\0') unit = u'x';
    texts.push_back(std::move(text));
  }
  // The lines are views of texts, so they are made only once it is full: a push_back that grows
  // the vector moves its strings, and a short string's units may move with it.
  std::vector<DocumentLine> lines;
  for (size_t i = 0; i < count; ++i) lines.push_back({texts[2 * i], texts[2 * i + 1]});
  const std::u16string title = fuzz::unitsFrom(input, 120);
  const std::vector<unsigned char> file = composeDocument(title, lines, nullptr);

  DocumentHeader header;
  FUZZ_CHECK(readDocumentHeader(file.data(), file.size(), header));
  FUZZ_CHECK(header.lineCount == count);
  // Held in a variable because the lines read below point into it and are compared afterwards.
  const std::u16string body =
      documentBodyOf(file.data() + sizeof header, file.size() - sizeof header);
  const std::vector<DocumentLine> read = readDocumentLines(body, header.lineCount);
  FUZZ_CHECK(sameLines(read, lines));
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  FuzzedDataProvider input(data, size);
  const uint32_t lineCount = input.ConsumeBool() ? input.ConsumeIntegralInRange<uint32_t>(0, 40)
                                                 : input.ConsumeIntegral<uint32_t>();
  const size_t bodyBytes = input.ConsumeIntegralInRange<size_t>(0, input.remaining_bytes());
  const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(bodyBytes);
  const std::u16string body = documentBodyOf(bytes.data(), bytes.size());
  // An odd last byte makes no unit: 7 bytes give 3.
  FUZZ_CHECK(body.size() == bytes.size() / 2);
  checkWalk(body, lineCount, input);
  checkRoundTrip(input);
  return 0;
}
