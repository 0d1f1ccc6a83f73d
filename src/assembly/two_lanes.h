// Two doubles worked on together, lane by lane (GCC's and Clang's vector
// extension: SSE2 on x86-64). Each lane's operation is exactly the one the
// scalar code would make, so every result and every floating-point flag is
// the scalar's; two quotients, the placement's and the sums' most costly
// operations, then cost the processor what one does. No lane ever holds a
// stand-in value: a TwoLanes is only formed of two values the scalar code
// computes, so that no lane can raise a flag the scalar code would not.
#pragma once

namespace rigidsum {

using TwoLanes = double __attribute__((vector_size(16)));

inline TwoLanes InBothLanes(double v) { return TwoLanes{v, v}; }

}  // namespace rigidsum
