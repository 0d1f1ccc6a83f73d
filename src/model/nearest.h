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
// order. Of equally near ones, the first that starts with the given name's
// first letter is kept, else the first.
struct Nearest {
  explicit Nearest(std::string_view misspelt) : given(misspelt) {}
  std::string_view given;
  std::string_view best;
  int distance = 0;
  void Offer(std::string_view candidate) {
    int d = 0;
    if (!NearName(given, candidate, d)) return;
    const auto first_letter = [this](std::string_view name) {
      return !name.empty() && !given.empty() && (name[0] | 0x20) == (given[0] | 0x20);
    };
    if (best.empty() || d < distance || (d == distance && !first_letter(best) && first_letter(candidate)))
      best = candidate, distance = d;
  }
};

}  // namespace rigidsum::model_file
