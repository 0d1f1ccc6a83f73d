// One component's row: what the input file gives and what the evaluation,
// the placement and the totals compute from it. The table holds the rows of
// a run, numbered 1 to ncomp in input order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace rigidsum {

constexpr int MAX_COMPONENTS = 200;

// lb*in^2 in one slug*ft^2, as the program has always used it (the exact
// figure is 4633.06).
constexpr double SLUG_FT2_FACTOR = 4632;
constexpr int NAME_LENGTH = 80;  // a name line's first 80 characters, blank-padded

struct Component {
  char name[NAME_LENGTH];
  std::int32_t code = 0;
  double rho = 0, a = 0, b = 0, c = 0, d = 0, e = 0;
  double x1 = 0, y1 = 0, z1 = 0;
  double x2 = 0, y2 = 0, z2 = 0;
  double x3 = 0, y3 = 0, z3 = 0;
  double weight = 0;                   // lb
  double IxxCG = 0, IyyCG = 0, IzzCG = 0;  // lb*in^2, element axes, about its CG
  double xl = 0;                       // in, CG distance from P1 along the element axis
  double IxxCO = 0, IyyCO = 0, IzzCO = 0;  // slug*ft^2, structure axes, about its CG
  double IxyCO = 0, IyzCO = 0, IxzCO = 0;
  double xcg = 0, ycg = 0, zcg = 0;    // in, structure axes
};

struct ComponentTable {
  Component row[MAX_COMPONENTS];
  int ncomp = 0;

  // Component i, 1-based as the report numbers it.
  Component& at(int i) { return row[i - 1]; }
  const Component& at(int i) const { return row[i - 1]; }
};

// The name without its trailing blanks (only blanks are trimmed).
inline std::string_view TrimmedName(const char* text, int length = NAME_LENGTH) {
  // A name is mostly padding: skip it eight blanks at a time, then one by one.
  constexpr std::uint64_t EIGHT_BLANKS = 0x2020202020202020u;
  while (length >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text + length - 8, 8);
    if (word != EIGHT_BLANKS) break;
    length -= 8;
  }
  while (length > 0 && text[length - 1] == ' ') --length;
  return {text, static_cast<std::size_t>(length)};
}

}  // namespace rigidsum
