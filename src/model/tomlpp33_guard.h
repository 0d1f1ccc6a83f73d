// The guard between a model's text and toml++ 3.3, whose test for
// non-ASCII whitespace is undefined behaviour on some characters: what
// toml++ is given instead of the text, or where the text is refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/document.h"

namespace rigidsum::model_file {

// The document as toml++ may safely be given it: every character above
// 127 in a basic string written as its \u escape (the same string to
// TOML), one in a comment that toml++ would trip on made '?' (a comment
// says nothing). A character above 127 anywhere else is never TOML, and
// one of those in a literal string cannot be escaped: for either `refused`
// says where and `why` what, and nothing is returned. A quote opens a
// string only where a value may begin (after "=", "[", ",", "{") or a key
// (at a line's start, after "[" or a dotted key's "."); a stray one is no
// string, and what follows it is looked at as what it is. `refused` is
// left as it is given ({0, 0}) when the text is taken. Tables and arrays
// nested deeper than MODEL_NESTING_MAX (a header's or a dotted key's keys,
// arrays and inline tables, counted together), on which toml++ recurses
// once a level, are refused too, with `too_deep` set where the level
// past the bound begins.
[[nodiscard]] std::string SafeForToml(std::string_view text, Pos& refused, std::string& why, bool& too_deep);

// The characters on which toml++ 3.3's test for non-ASCII whitespace is
// undefined behaviour.
[[nodiscard]] bool UnsafeForToml(std::uint32_t c);

}  // namespace rigidsum::model_file
