// The guard between a model's text and toml++ 3.3: the text rewritten so
// that toml++ never reaches the undefined behaviour of its test for
// non-ASCII whitespace, or refused where no rewriting can keep it away.
#include "model/tomlpp33_guard.h"

#include <cstdint>
#include <cstdio>

#include "base/utf8.h"

namespace rigidsum::model_file {
namespace {

// The characters on which toml++ 3.3's test for non-ASCII whitespace
// reaches __builtin_unreachable (undefined behaviour): those its table
// sends to no case of its switch.
bool UnsafeForToml(std::uint32_t c) {
  return (c >= 0xA1 && c <= 0x499) || (c >= 0x2D6E && c <= 0x3167 && c != 0x3000) || (c >= 0xFB36 && c <= 0xFEFE);
}

}  // namespace

std::string SafeForToml(std::string_view text, Pos& refused, std::string& why) {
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
  bool in_value = false;  // after the line's "=": a "." there is a number's point, not a dotted key's
  while (i < n) {
    const char c = text[i];
    if (c == '\n') {
      out += c;
      ++line;
      line_start = ++i;
      before = '\n';
      in_value = false;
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
               std::string_view(in_value ? "=[,{" : "\n[.").find(before) != std::string_view::npos) {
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
      if (c != ' ' && c != '\t' && c != '\r') {
        before = c;
        in_value = in_value || c == '=';
      }
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace rigidsum::model_file
