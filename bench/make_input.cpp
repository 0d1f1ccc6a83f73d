// Writes a component input file for the benchmarks and the whole-process
// comparison, cycling through the thirteen shape codes:
//   rigidsum_make_input components 200 input.inp
//   rigidsum_make_input lines 1000000 big.inp   (333333 components and one
//                                                 name line)
//   rigidsum_make_input distinct 200 input.inp  (no two values alike)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_support.h"

int main(int argc, char** argv) {
  const bool distinct = argc == 4 && std::strcmp(argv[1], "distinct") == 0;
  if (argc != 4 || (std::strcmp(argv[1], "components") != 0 && std::strcmp(argv[1], "lines") != 0 && !distinct)) {
    std::fprintf(stderr, "usage: %s components|lines|distinct COUNT FILE\n", argv[0]);
    return 2;
  }
  char* end = nullptr;
  const long count = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || count < 0) {
    std::fprintf(stderr, "%s: COUNT must be a whole number, not \"%s\"\n", argv[0], argv[2]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[3], "w");
  if (out == nullptr) {
    std::perror(argv[3]);
    return 2;
  }
  if (distinct) {
    rigidsum::bench::WriteDistinctInput(out, count);
  } else if (argv[1][0] == 'c') {
    rigidsum::bench::WriteInput(out, count, 0);
  } else {
    rigidsum::bench::WriteInput(out, count / 3, static_cast<int>(count % 3));
  }
  if (std::fclose(out) != 0) {
    std::perror(argv[3]);
    return 2;
  }
  return 0;
}
