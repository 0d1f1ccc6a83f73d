// The guard between a model's text and toml++ 3.3: the text rewritten so
// that toml++ never reaches the undefined behaviour of its test for
// non-ASCII whitespace, or refused where no rewriting can keep it away.
#include "model/tomlpp33_guard.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/utf8.h"
#include "rigidsum/model.h"

namespace rigidsum::model_file {
// toml++ 3.3's is_non_ascii_horizontal_whitespace cuts U+00A0..U+FEFF
// into blocks of 0x3FA from U+00A0 and answers false at once for every
// block whose bit its mask 0x7FFFFFFFFFFFF75E sets; of the others (blocks
// 0, 5, 7, 11 and 63) it answers U+00A0, U+3000 and U+FEFF, and its switch
// has cases for blocks 5 and 7 only. The rest of blocks 0, 11 and 63 reach
// __builtin_unreachable: U+00A1..U+0499, U+2C5E..U+3057 but U+3000, and
// U+FB26..U+FEFE.
bool UnsafeForToml(std::uint32_t c) {
  return (c >= 0xA1 && c <= 0x499) || (c >= 0x2C5E && c <= 0x3057 && c != 0x3000) || (c >= 0xFB26 && c <= 0xFEFE);
}

std::string SafeForToml(std::string_view text, Pos& refused, std::string& why, bool& too_deep) {
  std::string out;
  out.reserve(text.size());
  long line = 1;
  std::size_t line_start = 0, i = 0;
  const std::size_t n = text.size();
  auto starts = [&](std::size_t at, std::string_view what) { return text.compare(at, what.size(), what) == 0; };
  auto refuse = [&](std::size_t at, const char* reason) {
    refused = {line, static_cast<long>(at - line_start) + 1};
    why = reason;
    return std::string();
  };
  char before = '\n';     // the last character outside a string but a blank
  bool in_value = false;  // after a key's "=": a "." there is a number's point, not a dotted key's
  // The depth of the tables and arrays the text opens, counted as it goes:
  // the last header's keys, the keys of the line's dotted key, and each
  // open array or inline table with the keys of its own dotted key.
  struct Open {
    char bracket;
    int keys;  // the dotted key's keys, within an inline table
  };
  std::vector<Open> open;
  bool in_header = false;
  int header_keys = 0, depth = 1;
  auto deeper = [&](std::size_t at) {
    if (++depth <= MODEL_NESTING_MAX) return true;
    too_deep = true;
    refuse(at, "");
    return false;
  };
  while (i < n) {
    const char c = text[i];
    if (c == '\n') {
      out += c;
      ++line;
      line_start = ++i;
      before = '\n';
      if (open.empty()) {
        in_value = false;
        depth = header_keys + 1;
      }
    } else if (c == '#') {
      for (; i < n && text[i] != '\n'; ++i) {
        std::uint32_t cp = 0;
        std::size_t length = 0;
        if (static_cast<unsigned char>(text[i]) >= 0x80 && (length = Utf8SequenceAt(text, i, cp)) != 0 &&
            UnsafeForToml(cp)) {
          out.append(length, '?');
          i += length - 1;
        } else {
          out += text[i];  // bytes that are not UTF-8 toml++ refuses safely
        }
      }
    } else if ((c == '"' || c == '\'') &&
               std::string_view(in_value ? "=[,\n" : "\n[.{,").find(before) != std::string_view::npos) {
      before = c;
      const std::string_view fence = c == '"' ? "\"\"\"" : "\'\'\'";
      const bool multi = starts(i, fence);
      const std::size_t open = multi ? 3 : 1;
      out.append(text.substr(i, open));
      i += open;
      while (i < n) {
        const char d = text[i];
        if (c == '"' && d == '\\') {  // an escape, copied whole
          if (i + 1 < n && static_cast<unsigned char>(text[i + 1]) >= 0x80)
            return refuse(i + 1, "a character that is not ASCII after a backslash");
          out.append(text.substr(i, 2));
          i += 2;
          continue;
        }
        if (d == '\n') {
          if (!multi) break;  // an unended one-line string: toml++ says so
          out += d;
          ++line;
          line_start = ++i;
          continue;
        }
        if (d == c && (!multi || starts(i, fence))) {
          out.append(text.substr(i, open));
          i += open;
          break;
        }
        if (static_cast<unsigned char>(d) >= 0x80) {
          std::uint32_t cp = 0;
          const std::size_t length = Utf8SequenceAt(text, i, cp);
          if (length == 0) return refuse(i, "bytes that are not UTF-8");
          if (c == '"') {
            char escape[16];
            std::snprintf(escape, sizeof escape, cp > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(cp));
            out += escape;
          } else if (UnsafeForToml(cp)) {
            return refuse(i, "a character that toml++ cannot read in a literal string: write the string in double quotes");
          } else {
            out.append(text.substr(i, length));
          }
          i += length;
          continue;
        }
        out += d;
        ++i;
      }
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      return refuse(i, "a character that is not ASCII outside a string or a comment");
    } else {
      if (c == '[' && !in_value && open.empty() && !in_header && before == '\n') {
        in_header = true;  // a header: its keys are the depth of the lines below it
        depth = 0;
      }
      if (in_header) {
        if ((c == '[' || c == '.') && !deeper(i)) return std::string();
        if (c == ']') {
          in_header = false;
          header_keys = depth;
        }
      } else if (c == '.' && !in_value) {
        if (!deeper(i)) return std::string();
        if (!open.empty()) ++open.back().keys;
      } else if (c == '[' || c == '{') {
        if (!deeper(i)) return std::string();
        open.push_back({c, 1});
        in_value = c == '[';  // an inline table's first key, or an array's first value
      } else if (c == ',' && !open.empty() && open.back().bracket == '{') {
        depth -= open.back().keys - 1;
        open.back().keys = 1;
        in_value = false;  // the inline table's next key
      } else if ((c == ']' || c == '}') && !open.empty()) {
        depth -= open.back().keys;
        open.pop_back();
        in_value = true;
      }
      if (c == '=') in_value = true;
      if (c != ' ' && c != '\t' && c != '\r') before = c;
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace rigidsum::model_file
