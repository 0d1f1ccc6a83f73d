// The free-format value reader of the input file's data lines.
//
// Values are separated by blanks or tabs, or by a comma with optional blanks
// around it. An integer is [+-]digits; a real is [+-] digits with or without
// a point, then an optional exponent E or D (either case) with [+-]digits:
// 2.5  2.5E3  2.5d-3  7  -.5. A repeat r*v (r >= 1) stands for r copies of v.
// Malformed: a null value (",," or a leading comma or "r*"), a slash, and
// anything else outside the grammar ("inf", "1.5+3", "0x10", "3.0" as an
// integer, an integer outside 32 bits). Values after the last one needed are
// not read; the first of them is only looked at to tell whether it is a number.
#pragma once

#include <cstdint>
#include <string_view>

namespace rigidsum {

enum FreeFormatStatus {
  FREE_OK = 0,         // every value read
  FREE_MALFORMED = 1,  // item `item` is not a value of its kind
  FREE_SHORT = 2,      // the line ends before item `item`
};

// Reads `count` values from `text`: the first is an integer when
// `leading_integer` is set (stored in `integer`), the others reals stored in
// reals[0..]. On failure `item` is the 1-based position of the bad item (for
// FREE_SHORT, one past the last value) and, when `bad` is given, a malformed
// item's text is put there: "1.5.2", "/", "3*", or empty for a null value.
// On success, when `surplus` is given, it is set to the item that holds the
// first value past the `count` ones if that is a number ("441" after
// "0,441"; "2*0" when a repeat gives one copy too many), else to empty.
int ReadFreeFormat(std::string_view text, bool leading_integer, std::int32_t& integer,
                   double* reals, int count, int& item, std::string_view* bad = nullptr,
                   std::string_view* surplus = nullptr);

// Checks the same items as ReadFreeFormat without keeping their values: the
// same status, `item`, `bad` and `surplus`, and the same floating-point flags
// left behind.
int CheckFreeFormat(std::string_view text, bool leading_integer, int count, int& item,
                    std::string_view* bad = nullptr, std::string_view* surplus = nullptr);

// When one of the first `count` values of `text` (a line whose values all
// read) is held by an item that ends where `text` ends, that item's whole
// text ("2*36" for a repeat) and the 1-based position of its first value;
// else 0.
int ValueAtEnd(std::string_view text, int count, std::string_view& item);

// An integer item: [+-]digits within 32 bits.
bool ParseInteger(std::string_view token, std::int32_t& value);

// True when `token` follows the grammar of a real; nothing is converted, so
// no floating-point flag is raised.
bool IsReal(std::string_view token);

}  // namespace rigidsum
