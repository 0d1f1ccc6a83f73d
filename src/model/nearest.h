// The valid name nearest to a misspelt one, for "did you mean": a key, a
// shape or a unit.
#pragma once

#include <string_view>

namespace rigidsum::model_file {

// The distance of two names, letters compared without their case: each
// letter put in, left out or changed, or two neighbours swapped, counts
// one (the optimal string alignment distance).
int NameDistance(std::string_view a, std::string_view b);

// Whether `given` is near enough to `candidate` to be taken for a
// misspelling of it: at most 2 apart (1 for a name of 3 letters or fewer),
// and fewer than the candidate's letters; never the name itself.
bool NearName(std::string_view given, std::string_view candidate, int& distance);

// Keeps the nearest candidate offered: call Offer with each, in their
// order; the first of equally near ones is kept.
struct Nearest {
  explicit Nearest(std::string_view misspelt) : given(misspelt) {}
  std::string_view given;
  std::string_view best;
  int distance = 0;
  void Offer(std::string_view candidate) {
    int d = 0;
    if (!NearName(given, candidate, d)) return;
    if (best.empty() || d < distance) best = candidate, distance = d;
  }
};

}  // namespace rigidsum::model_file
