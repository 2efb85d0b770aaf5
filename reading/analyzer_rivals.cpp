#include "reading/analyzer.h"

#include <algorithm>

namespace mirabo {

// Every node over the same span was a candidate predecessor of the word that follows it (or of
// the end), so comparing their costs into that word compares whole paths that differ only here.
void Analyzer::rivalsOf(std::size_t i, std::vector<Rival>& out) const {
  out.clear();
  if (i >= pathNodes_.size()) return;
  const std::int32_t chosenIndex = pathNodes_[i];
  const Node& chosen = nodes_[std::size_t(chosenIndex)];
  const std::uint16_t nextLeft =
      i + 1 < pathNodes_.size() ? nodes_[std::size_t(pathNodes_[i + 1])].left : 0;
  const std::int16_t* row =
      dictionary_.matrix().data() + std::size_t(nextLeft) * header_.matrixRight;
  const std::int64_t best = chosen.cost + row[chosen.right];
  for (std::int32_t k = endHead_[chosen.end]; k >= 0; k = nodes_[std::size_t(k)].nextAtEnd) {
    const Node& n = nodes_[std::size_t(k)];
    if (k == chosenIndex || n.begin != chosen.begin) continue;
    out.push_back({n.entry, n.cost + row[n.right] - best});
  }
}

void Analyzer::entriesOf(std::u16string_view surface, std::vector<std::int32_t>& out) {
  out.clear();
  analyze(surface, path_);
  std::vector<const Node*> whole;
  for (const Node& n : nodes_)
    if (n.entry >= 0 && n.begin == 0 && n.end == surface.size() && !surface.empty())
      whole.push_back(&n);
  std::stable_sort(whole.begin(), whole.end(),
                   [](const Node* a, const Node* b) { return a->cost < b->cost; });
  for (const Node* n : whole) out.push_back(n->entry);
}

} // namespace mirabo
