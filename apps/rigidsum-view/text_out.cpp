// Text pieces for the drawing and the export: see text_out.h.
#include "text_out.h"

#include <cstdint>

#include "base/std_compat.h"
#include "base/utf8.h"

namespace rigidsum_view {
namespace {

void AppendChars(std::string& out, double value, rigidsum::compat::chars_format format, int precision) {
  char buffer[64];
  const auto result = rigidsum::compat::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  // to_chars writes no terminating zero, so the end of the number is taken from result.ptr.
  out.append(buffer, result.ptr);
}

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool Allowed(std::uint32_t cp) {
  if (cp == '\t') return true;
  if (cp < 0x20 || cp == 0x7F) return false;
  return cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

void AppendExact(std::string& out, double value) {
  AppendChars(out, value, rigidsum::compat::chars_format::general, 17);
}

void AppendShort(std::string& out, double value, int digits) {
  // In the default rounding mode, adding 0.0 turns -0.0 into 0.0 and leaves every other finite
  // value as it was.
  AppendChars(out, value + 0.0, rigidsum::compat::chars_format::general, digits);  // + 0.0: no "-0"
}

void AppendFixed2(std::string& out, double value) {
  AppendChars(out, value, rigidsum::compat::chars_format::fixed, 2);
}

std::string CleanText(std::string_view text) {
  std::string clean;
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    const std::size_t length = rigidsum::Utf8SequenceAt(text, i, cp);
    if (length == 0 || !Allowed(cp)) {
      clean.append(REPLACEMENT);
      // A malformed byte advances by one so that the loop cannot stall and the next byte gets its
      // own chance to start a sequence. A well-formed but refused character is skipped whole and
      // leaves a single replacement.
      i += length == 0 ? 1 : length;
      continue;
    }
    clean.append(text.substr(i, length));
    i += length;
  }
  return clean;
}

void AppendXml(std::string& out, std::string_view clean) {
  for (char c : clean) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
}

void AppendJsonString(std::string& out, std::string_view clean) {
  out += '"';
  for (char c : clean) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  out += '"';
}

void AppendCsvField(std::string& out, std::string_view clean) {
  // Line breaks need no test because clean text has none. An empty field stays unquoted.
  const bool quote = clean.find_first_of(",\"\t") != std::string_view::npos ||
                     (!clean.empty() && (clean.front() == ' ' || clean.back() == ' '));
  if (!quote) {
    out.append(clean);
    return;
  }
  out += '"';
  for (char c : clean) {
    // A quote inside the field is doubled: 5" rod becomes "5"" rod".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace rigidsum_view
