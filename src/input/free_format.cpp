// Free-format value reader: see free_format.h.
#include "input/free_format.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdlib.h>

namespace rigidsum {
namespace {

// Blank and tab, looked up: one load and test per character, where two
// comparisons joined cost several instructions in the scanning loops.
struct BlankTable {
  bool blank[256] = {};
  constexpr BlankTable() { blank[static_cast<unsigned char>(' ')] = blank[static_cast<unsigned char>('\t')] = true; }
};
constexpr BlankTable BLANKS;

bool IsBlank(char c) { return BLANKS.blank[static_cast<unsigned char>(c)]; }
bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Walks the items of a line, expanding repeat counts.
struct ItemScanner {
  const char* pos;
  const char* end;
  bool first = true;
  long long repeats_left = 0;   // further copies of `repeated`
  std::string_view repeated;
  std::string_view repeat_token;  // the whole "r*v" that `repeated` comes from
};

enum ScanResult { ITEM, END, NULL_OR_SLASH };

const char* SkipBlanks(const char* p, const char* end) {
  while (p < end && IsBlank(*p)) ++p;
  return p;
}

const char* SkipDigits(const char* p, const char* end) {
  while (p < end && IsDigit(*p)) ++p;
  return p;
}

// The mantissa of a number at p, [+-] digits [. digits]: where its whole
// digits start and end, where it ends, and how many digits it has in all.
struct Mantissa {
  const char* whole_at;
  const char* whole_end;
  const char* end;
  long digits;
};

// Inlined: it runs for nearly every value, and a call costs as much as its work.
[[gnu::always_inline]] inline Mantissa ScanMantissa(const char* p, const char* end) {
  Mantissa m;
  if (p < end && (*p == '+' || *p == '-')) ++p;
  m.whole_at = p;
  m.end = m.whole_end = SkipDigits(p, end);
  m.digits = m.whole_end - m.whole_at;
  if (m.end < end && *m.end == '.') {
    m.end = SkipDigits(m.whole_end + 1, end);
    m.digits += m.end - (m.whole_end + 1);
  }
  return m;
}

// The end of a plain number at p, a mantissa with at least one digit and
// then a blank, a comma or the end of the line; nullptr for any other token.
// Nearly every value of an input file is plain, and a plain number needs
// neither the repeat nor the exponent rules.
[[gnu::always_inline]] inline const char* PlainNumberEnd(const char* p, const char* end) {
  const Mantissa m = ScanMantissa(p, end);
  if (m.digits == 0) return nullptr;
  return m.end == end || IsBlank(*m.end) || *m.end == ',' ? m.end : nullptr;
}

// The next item's text. `plain` tells that it is a plain number.
// Inlined into both of its callers: it runs for every item of every line.
[[gnu::always_inline]] inline ScanResult NextItem(ItemScanner& s, std::string_view& token, bool& plain) {
  plain = false;
  if (s.repeats_left > 0) {
    --s.repeats_left;
    token = s.repeated;
    return ITEM;
  }
  const char* p = SkipBlanks(s.pos, s.end);
  if (p < s.end && *p == ',') {
    token = {p, 0};  // a null value has no text
    if (s.first) return NULL_OR_SLASH;  // a leading comma is a null value
    p = SkipBlanks(p + 1, s.end);
    token = {p, 0};
    if (p < s.end && *p == ',') return NULL_OR_SLASH;
  }
  s.first = false;
  if (p >= s.end) return END;
  if (*p == '/') {
    token = {p, 1};
    return NULL_OR_SLASH;
  }
  const char* start = p;
  if (const char* plain_end = PlainNumberEnd(p, s.end)) {
    s.pos = plain_end;
    token = {start, static_cast<std::size_t>(plain_end - start)};
    plain = true;
    return ITEM;
  }
  const char* star = nullptr;
  for (; p < s.end && !IsBlank(*p) && *p != ','; ++p) {
    if (*p == '*' && star == nullptr) star = p;
  }
  s.pos = p;
  token = {start, static_cast<std::size_t>(p - start)};
  if (star == nullptr || star == start) return ITEM;  // "*5" is no repeat, and no value either
  long long r = 0;
  for (const char* c = start; c < star; ++c) {
    if (!IsDigit(*c)) return ITEM;  // left for the value parser to refuse
    r = r < 1000000 ? r * 10 + (*c - '0') : r;  // no line needs more copies than that
  }
  if (r < 1) return ITEM;
  if (star + 1 == p) return NULL_OR_SLASH;  // "r*" is r null values
  s.repeats_left = r - 1;
  s.repeated = {star + 1, static_cast<std::size_t>(p - star - 1)};
  s.repeat_token = {start, static_cast<std::size_t>(p - start)};
  token = s.repeated;
  return ITEM;
}

}  // namespace

int ValueAtEnd(std::string_view text, int count, std::string_view& item) {
  ItemScanner s;
  s.pos = text.data();
  s.end = text.data() + text.size();
  for (int value = 1; value <= count; ++value) {
    const bool fresh = s.repeats_left == 0;
    std::string_view token;
    bool plain = false;
    if (NextItem(s, token, plain) != ITEM) return 0;
    if (!fresh || s.pos != s.end) continue;
    const char* start = s.pos;
    while (start > text.data() && !IsBlank(start[-1]) && start[-1] != ',') --start;
    item = {start, static_cast<std::size_t>(s.end - start)};
    return value;
  }
  return 0;
}

bool ParseInteger(std::string_view token, std::int32_t& value) {
  const char* p = token.data();
  const char* end = p + token.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p >= end || SkipDigits(p, end) != end) return false;
  long long v = 0;
  for (; p < end; ++p) {
    v = v * 10 + (*p - '0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

namespace {

// What CheckReal finds out about a real: where its exponent letter stands
// (nullptr without one), and whether the value's decimal magnitude lies well
// inside the normal double range, so that converting it raises no flag but
// inexact.
struct RealForm {
  const char* exponent_at = nullptr;
  bool in_range = true;
};

// A D or d exponent, which neither converter knows (unused where strtod
// converts alone: see ConvertReal).
[[maybe_unused]] bool HasDExponent(const RealForm& form) {
  return form.exponent_at != nullptr && (*form.exponent_at == 'd' || *form.exponent_at == 'D');
}

// The grammar of a real: a mantissa with at least one digit, then an
// optional exponent letter with [+-] digits, and nothing else.
bool CheckReal(std::string_view token, RealForm& form) {
  const char* const end = token.data() + token.size();
  const Mantissa m = ScanMantissa(token.data(), end);
  if (m.digits == 0) return false;
  const char* p = m.end;
  if (p == end) return true;  // without an exponent, 80 columns of digits stay in range

  const char c = *p;
  if (c != 'e' && c != 'E' && c != 'd' && c != 'D') return false;
  form.exponent_at = p++;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || SkipDigits(p, end) != end) return false;
  long exponent = 0;
  for (; p < end; ++p) exponent = exponent < 100000 ? exponent * 10 + (*p - '0') : exponent;
  if (negative) exponent = -exponent;
  // The whole and leading-zero counts are at most 80: only an exponent
  // beyond 200 can take the magnitude past 300.
  if (exponent >= -200 && exponent <= 200) return true;
  // The first non-zero digit, counted over the whole and fraction digits.
  long lead = 0;
  for (const char* q = m.whole_at; q < m.end; ++q) {
    if (*q == '.') continue;
    if (*q != '0') break;
    ++lead;
  }
  const long magnitude = (m.whole_end - m.whole_at) - 1 - lead + exponent;
  form.in_range = lead == m.digits || (magnitude >= -300 && magnitude <= 300);
  return true;
}

// The C locale, whatever the program using the library has set: a decimal
// point is a point. Made once, never changed.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// strtod in the C locale, on a terminated copy with the D exponent spelled E.
// A token is at most one 80-column line.
double ConvertWithStrtod(std::string_view token, const RealForm& form) {
  char buf[96];
  std::memcpy(buf, token.data(), token.size());
  buf[token.size()] = '\0';
  if (form.exponent_at != nullptr) buf[form.exponent_at - token.data()] = 'E';
  return strtod_l(buf, nullptr, CLocale());
}

// Converts a real that CheckReal accepted. from_chars rounds exactly as
// strtod does, without its locale and multi-precision set-up. strtod stays
// where the two differ: out of range (strtod's infinity or zero is wanted),
// subnormal results (strtod raises the underflow flag that the closing note
// reports), and any token from_chars does not read to its end.
double ConvertReal(std::string_view token, const RealForm& form) {
#if !defined(__cpp_lib_to_chars)
  // A standard library without from_chars for doubles (emscripten's libc++):
  // strtod alone, which gives the same doubles.
  return ConvertWithStrtod(token, form);
#else
  char buf[96];
  const char* first = token.data();
  const char* last = first + token.size();
  if (HasDExponent(form)) {  // from_chars knows only E
    std::memcpy(buf, first, token.size());
    buf[form.exponent_at - first] = 'E';
    first = buf;
    last = buf + token.size();
  }
  if (*first == '+') ++first;  // nor a plus sign
  double value = 0;
  const auto parsed = std::from_chars(first, last, value);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const bool subnormal = (bits & 0x7ff0000000000000u) == 0 && (bits << 1) != 0;
  if (parsed.ec != std::errc() || parsed.ptr != last || subnormal) return ConvertWithStrtod(token, form);
  return value;
#endif
}

// After the values a line needs: the item holding the first value past
// them when it is a number (a repeat count of one counts), else empty. Only
// the grammar is checked, so no flag is raised.
std::string_view SurplusAfter(ItemScanner& scanner) {
  if (scanner.repeats_left > 0) return scanner.repeat_token;
  std::string_view token;
  bool plain = false;
  if (NextItem(scanner, token, plain) != ITEM) return {};
  if (!plain && !IsReal(token)) return {};
  return scanner.repeats_left > 0 ? scanner.repeat_token : token;
}

int Malformed(std::string_view token, std::string_view* bad) {
  if (bad != nullptr) *bad = token;
  return FREE_MALFORMED;
}

// Reads or, with reals == nullptr, only checks the items of a line. Checking
// converts just the reals whose conversion could raise a flag, so that both
// ways leave the same flags behind.
int ScanFreeFormat(std::string_view text, bool leading_integer, std::int32_t& integer,
                   double* reals, int count, int& item, std::string_view* bad,
                   std::string_view* surplus) {
  ItemScanner scanner;
  scanner.pos = text.data();
  scanner.end = text.data() + text.size();
  int real_index = 0;
  for (item = 1; item <= count; ++item) {
    std::string_view token;
    bool plain = false;
    ScanResult r = NextItem(scanner, token, plain);
    if (r == END) return FREE_SHORT;
    if (r == NULL_OR_SLASH) return Malformed(token, bad);
    if (item == 1 && leading_integer) {
      if (!ParseInteger(token, integer)) return Malformed(token, bad);
      continue;
    }
    RealForm form;  // a plain number has no exponent and is in range
    if (!plain && (token.size() >= 96 || !CheckReal(token, form))) return Malformed(token, bad);
    if (reals != nullptr) {
      reals[real_index++] = ConvertReal(token, form);
    } else if (!form.in_range) {
      volatile double discarded = ConvertReal(token, form);
      (void)discarded;
    }
  }
  item = 0;
  if (surplus != nullptr) *surplus = SurplusAfter(scanner);
  return FREE_OK;
}

}  // namespace

bool IsReal(std::string_view token) {
  RealForm form;
  return token.size() < 96 && CheckReal(token, form);
}

int ReadFreeFormat(std::string_view text, bool leading_integer, std::int32_t& integer,
                   double* reals, int count, int& item, std::string_view* bad,
                   std::string_view* surplus) {
  return ScanFreeFormat(text, leading_integer, integer, reals, count, item, bad, surplus);
}

int CheckFreeFormat(std::string_view text, bool leading_integer, int count, int& item,
                    std::string_view* bad, std::string_view* surplus) {
  std::int32_t integer = 0;
  return ScanFreeFormat(text, leading_integer, integer, nullptr, count, item, bad, surplus);
}

}  // namespace rigidsum
