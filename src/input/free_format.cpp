// Free-format value reader: see free_format.h.
#include "input/free_format.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace rigidsum {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the items of a line, expanding repeat counts.
struct ItemScanner {
  std::string_view text;
  std::size_t pos = 0;
  bool first = true;
  long long repeats_left = 0;   // further copies of `repeated`
  std::string_view repeated;
};

enum ScanResult { ITEM, END, NULL_OR_SLASH };

void SkipBlanks(ItemScanner& s) {
  while (s.pos < s.text.size() && IsBlank(s.text[s.pos])) ++s.pos;
}

ScanResult NextItem(ItemScanner& s, std::string_view& token) {
  if (s.repeats_left > 0) {
    --s.repeats_left;
    token = s.repeated;
    return ITEM;
  }
  SkipBlanks(s);
  if (s.pos < s.text.size() && s.text[s.pos] == ',') {
    if (s.first) return NULL_OR_SLASH;  // a leading comma is a null value
    ++s.pos;
    SkipBlanks(s);
    if (s.pos < s.text.size() && s.text[s.pos] == ',') return NULL_OR_SLASH;
  }
  s.first = false;
  if (s.pos >= s.text.size()) return END;
  if (s.text[s.pos] == '/') return NULL_OR_SLASH;
  std::size_t start = s.pos;
  while (s.pos < s.text.size() && !IsBlank(s.text[s.pos]) && s.text[s.pos] != ',') ++s.pos;
  token = s.text.substr(start, s.pos - start);

  std::size_t star = token.find('*');
  if (star == std::string_view::npos) return ITEM;
  std::string_view count = token.substr(0, star);
  std::string_view value = token.substr(star + 1);
  if (count.empty()) return ITEM;  // "*5": not a repeat, and not a value either
  long long r = 0;
  for (char c : count) {
    if (!IsDigit(c)) return ITEM;  // left for the value parser to refuse
    r = r < 1000000 ? r * 10 + (c - '0') : r;  // no line needs more copies than that
  }
  if (r < 1) return ITEM;
  if (value.empty()) return NULL_OR_SLASH;  // "r*" is r null values
  s.repeats_left = r - 1;
  s.repeated = value;
  token = value;
  return ITEM;
}

// Length of the run of digits at token[pos...].
std::size_t Digits(std::string_view token, std::size_t pos) {
  std::size_t n = 0;
  while (pos + n < token.size() && IsDigit(token[pos + n])) ++n;
  return n;
}

}  // namespace

bool ParseInteger(std::string_view token, std::int32_t& value) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) negative = token[pos++] == '-';
  if (pos >= token.size() || Digits(token, pos) != token.size() - pos) return false;
  long long v = 0;
  for (; pos < token.size(); ++pos) {
    v = v * 10 + (token[pos] - '0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

namespace {

// The grammar of a real, and where its exponent letter stands (or npos).
// `in_range` is set when the value's decimal magnitude lies well inside the
// normal double range: converting it then raises no flag but inexact.
bool CheckReal(std::string_view token, std::size_t& exponent_at, bool& in_range) {
  std::size_t pos = 0;
  if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) ++pos;
  const std::size_t whole_at = pos;
  std::size_t whole = Digits(token, pos);
  pos += whole;
  std::size_t fraction = 0;
  if (pos < token.size() && token[pos] == '.') {
    fraction = Digits(token, pos + 1);
    pos += 1 + fraction;
  }
  if (whole + fraction == 0) return false;
  exponent_at = std::string_view::npos;
  long exponent = 0;
  if (pos < token.size()) {
    char c = token[pos];
    if (c != 'e' && c != 'E' && c != 'd' && c != 'D') return false;
    exponent_at = pos++;
    bool negative = false;
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) negative = token[pos++] == '-';
    std::size_t digits = Digits(token, pos);
    if (digits == 0 || pos + digits != token.size()) return false;
    for (std::size_t i = pos; i < token.size(); ++i)
      exponent = exponent < 100000 ? exponent * 10 + (token[i] - '0') : exponent;
    if (negative) exponent = -exponent;
  }
  // The first non-zero digit, counted over the whole and fraction digits.
  std::size_t lead = 0;
  const std::size_t count = whole + fraction;
  while (lead < count && token[whole_at + lead + (lead >= whole)] == '0') ++lead;
  const long magnitude = static_cast<long>(whole) - 1 - static_cast<long>(lead) + exponent;
  in_range = lead == count || (magnitude >= -300 && magnitude <= 300);
  return true;
}

// Converts a real that CheckReal accepted.
double ConvertReal(std::string_view token, std::size_t exponent_at) {
  // A terminated copy with the D exponent spelled E. A token is at most one
  // 80-column line.
  char buf[96];
  std::memcpy(buf, token.data(), token.size());
  buf[token.size()] = '\0';
  if (exponent_at != std::string_view::npos) buf[exponent_at] = 'E';
  // from_chars rounds exactly as strtod does, without its locale and
  // multi-precision set-up. strtod stays where the two differ: out of range
  // (strtod's infinity or zero is wanted), subnormal results (strtod raises
  // the underflow flag that the closing note reports), and any token
  // from_chars does not read to its end.
  double value = 0;
  const char* first = buf + (buf[0] == '+');
  const char* last = buf + token.size();
  const auto parsed = std::from_chars(first, last, value);
  const bool read = parsed.ec == std::errc() && parsed.ptr == last;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const bool subnormal = (bits & 0x7ff0000000000000u) == 0 && (bits << 1) != 0;
  if (!read || subnormal) value = std::strtod(buf, nullptr);
  return value;
}

// Reads or, with reals == nullptr, only checks the items of a line. Checking
// converts just the reals whose conversion could raise a flag, so that both
// ways leave the same flags behind.
int ScanFreeFormat(std::string_view text, bool leading_integer, std::int32_t& integer,
                   double* reals, int count, int& item) {
  ItemScanner scanner;
  scanner.text = text;
  int real_index = 0;
  for (item = 1; item <= count; ++item) {
    std::string_view token;
    ScanResult r = NextItem(scanner, token);
    if (r == END) return FREE_SHORT;
    if (r == NULL_OR_SLASH) return FREE_MALFORMED;
    if (item == 1 && leading_integer) {
      if (!ParseInteger(token, integer)) return FREE_MALFORMED;
      continue;
    }
    std::size_t exponent_at = 0;
    bool in_range = false;
    if (token.size() >= 96 || !CheckReal(token, exponent_at, in_range)) return FREE_MALFORMED;
    if (reals != nullptr) {
      reals[real_index++] = ConvertReal(token, exponent_at);
    } else if (!in_range) {
      volatile double discarded = ConvertReal(token, exponent_at);
      (void)discarded;
    }
  }
  item = 0;
  return FREE_OK;
}

}  // namespace

bool ParseReal(std::string_view token, double& value) {
  std::size_t exponent_at = 0;
  bool in_range = false;
  if (token.size() >= 96 || !CheckReal(token, exponent_at, in_range)) return false;
  value = ConvertReal(token, exponent_at);
  return true;
}

int ReadFreeFormat(std::string_view text, bool leading_integer, std::int32_t& integer,
                   double* reals, int count, int& item) {
  return ScanFreeFormat(text, leading_integer, integer, reals, count, item);
}

int CheckFreeFormat(std::string_view text, bool leading_integer, int count, int& item) {
  std::int32_t integer = 0;
  return ScanFreeFormat(text, leading_integer, integer, nullptr, count, item);
}

}  // namespace rigidsum
