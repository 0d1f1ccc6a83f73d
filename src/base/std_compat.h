// The pieces of <charconv> and <bit> the library and the programs write
// their numbers with, under one name whatever the standard library:
//   compat::to_chars(first, last, value, compat::chars_format::scientific, 5)
//   compat::bit_cast<std::uint64_t>(value)
// With a standard library that has them all (libstdc++ says so with
// __cpp_lib_to_chars and __cpp_lib_bit_cast) these are std's own functions,
// named here by using-declarations: the calls are the very same calls.
//
// A standard library without the floating-point conversions (emscripten's
// libc++, for the WebAssembly build) gets replacements built on the C
// library's snprintf and strtod, which round correctly and so give the same
// characters as std::to_chars: with a precision, snprintf's %.*e, %.*f and
// %.*g, which to_chars's scientific, fixed and general forms are defined
// as; without one, the fewest significant digits that strtod reads back as
// the same double, in the shorter of the fixed and the scientific forms
// (fixed on a tie). Nothing here makes a digit of its own. (The reader,
// which converts with from_chars, converts with strtod alone there: see
// input/free_format.cpp.)
#pragma once

#include <bit>
#include <charconv>

namespace rigidsum::compat {

#if defined(__cpp_lib_to_chars)
using std::chars_format;
using std::to_chars;
#else
enum class chars_format { scientific = 1, fixed = 2, hex = 4, general = fixed | scientific };
using std::to_chars;  // the integers'
// The shortest text that reads back as `value`.
std::to_chars_result to_chars(char* first, char* last, double value);
// `precision` digits after the point (scientific, fixed) or significant
// digits (general); hex is not provided.
std::to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);
#endif

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <typename To, typename From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}
#endif

}  // namespace rigidsum::compat
