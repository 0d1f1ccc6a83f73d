// The nearest valid name: see nearest.h.
#include "model/nearest.h"

#include <algorithm>
#include <vector>

namespace rigidsum::model_file {
namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Longer names than any key, shape or unit are no misspelling of one.
constexpr std::size_t LONGEST = 64;

}  // namespace

int NameDistance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size(), m = b.size();
  // Three rows of the table: two back, one back, this one.
  std::vector<int> back2(m + 1), back1(m + 1), row(m + 1);
  for (std::size_t j = 0; j <= m; ++j) back1[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= m; ++j) {
      const int change = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
      int d = std::min({back1[j] + 1, row[j - 1] + 1, back1[j - 1] + change});
      if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) && Folded(a[i - 2]) == Folded(b[j - 1]))
        d = std::min(d, back2[j - 2] + 1);
      row[j] = d;
    }
    std::swap(back2, back1);
    std::swap(back1, row);
  }
  return back1[m];
}

bool NearName(std::string_view given, std::string_view candidate, int& distance) {
  if (given == candidate || given.size() > LONGEST) return false;
  const int bound = candidate.size() <= 3 ? 1 : 2;
  const std::size_t apart = given.size() > candidate.size() ? given.size() - candidate.size()
                                                            : candidate.size() - given.size();
  if (apart > static_cast<std::size_t>(bound)) return false;
  distance = NameDistance(given, candidate);
  return distance <= bound && static_cast<std::size_t>(distance) < candidate.size();
}

}  // namespace rigidsum::model_file
