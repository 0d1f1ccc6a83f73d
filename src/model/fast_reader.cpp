// The fast reader of a model: the TOML a model is written in (what
// ModelText writes and what a person writes by hand: comments, [units],
// [[component]], bare keys, basic strings, numbers and one-line arrays of
// numbers), read and checked in one pass. Anything past that, and any
// fault of the TOML, declines the whole document, for toml++ to read it or
// say what is wrong with it.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "model/document.h"
#include "model/model_checks.h"
#include "model/readers.h"
#include "rigidsum/model.h"

namespace rigidsum::model_file {
namespace {

struct FastReader {
  const char* p;
  const char* end;
  const char* line_start;
  long line = 1;

  Pos At(const char* q) const { return {line, static_cast<long>(q - line_start) + 1}; }
  void SkipBlanks() {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
  }
  // The rest of the line: blanks, then a comment or nothing; moves past the line end.
  bool EndOfLine() {
    SkipBlanks();
    if (p < end && *p == '#') {
      const char* comment = p;
      bool ascii = true;
      while (p < end && *p != '\n' && *p != '\r') {
        const unsigned char c = static_cast<unsigned char>(*p);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
        ascii = ascii && c < 0x80;
        ++p;
      }
      if (!ascii && !IsUtf8(std::string_view(comment, static_cast<std::size_t>(p - comment)))) return false;
    }
    if (p < end && *p == '\r') {
      ++p;
      if (p == end || *p != '\n') return false;  // a lone CR ends no line in TOML
    }
    if (p == end) return true;
    if (*p != '\n') return false;
    ++p;
    ++line;
    line_start = p;
    return true;
  }
};

// The longest number toml++ reads: it looks 127 characters ahead for the
// number's type, and one that runs past 126 has none it can tell.
constexpr std::size_t TOMLPP_LONGEST_NUMBER = 126;

bool BareKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// A basic string on one line, its quote at r.p.
bool FastString(FastReader& r, std::string& out) {
  ++r.p;
  if (r.end - r.p >= 2 && r.p[0] == '"' && r.p[1] == '"') return false;  // a multi-line string
  const char* run = r.p;
  while (true) {
    if (r.p == r.end) return false;
    const char c = *r.p;
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"') break;
    if ((u < 0x20 && c != '\t') || u == 0x7F) return false;
    if (c != '\\') {
      ++r.p;
      continue;
    }
    out.append(run, static_cast<std::size_t>(r.p - run));
    if (r.end - r.p < 2) return false;
    const char e = r.p[1];
    r.p += 2;
    switch (e) {
      case '"': out.push_back('"'); break;
      case '\\': out.push_back('\\'); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'u':
      case 'U': {
        const int digits = e == 'u' ? 4 : 8;
        if (r.end - r.p < digits) return false;
        std::uint32_t cp = 0;
        const auto parsed = std::from_chars(r.p, r.p + digits, cp, 16);
        if (parsed.ptr != r.p + digits || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        AppendUtf8(out, cp);
        r.p += digits;
        break;
      }
      default: return false;
    }
    run = r.p;
  }
  out.append(run, static_cast<std::size_t>(r.p - run));
  ++r.p;
  return IsUtf8(out);
}

// A number: a decimal integer, or a float with a point or an exponent, or
// inf and nan with their signs. Underscores, other bases and odd forms go
// to the full reader.
bool FastNumber(FastReader& r, Node& node) {
  const char* start = r.p;
  const char* q = r.p;
  while (q < r.end && *q != ' ' && *q != '\t' && *q != ',' && *q != ']' && *q != '#' && *q != '\r' && *q != '\n')
    ++q;
  std::string_view token(start, static_cast<std::size_t>(q - start));
  r.p = q;
  // Past toml++'s longest number, toml++'s to refuse, so that both readers do.
  if (token.size() > TOMLPP_LONGEST_NUMBER) return false;
  std::string_view digits = token;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (digits == "inf" || digits == "nan") {
    node.kind = Node::Float;
    node.number = digits == "inf" ? HUGE_VAL : std::numeric_limits<double>::quiet_NaN();
    if (negative) node.number = -node.number;
    return true;
  }
  // [digits][.digits][e[+-]digits], no leading zero but a lone one.
  std::size_t i = 0;
  while (i < digits.size() && digits[i] >= '0' && digits[i] <= '9') ++i;
  if (i == 0 || (i > 1 && digits[0] == '0')) return false;
  bool is_float = false;
  if (i < digits.size() && digits[i] == '.') {
    is_float = true;
    const std::size_t first = ++i;
    while (i < digits.size() && digits[i] >= '0' && digits[i] <= '9') ++i;
    if (i == first) return false;
  }
  if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) {
    is_float = true;
    ++i;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) ++i;
    const std::size_t first = i;
    while (i < digits.size() && digits[i] >= '0' && digits[i] <= '9') ++i;
    if (i == first) return false;
  }
  if (i != digits.size()) return false;
  const char* from = token.data() + (token[0] == '+' ? 1 : 0);  // from_chars takes no '+'
  const char* to = token.data() + token.size();
  if (is_float) {
    node.kind = Node::Float;
#if defined(__cpp_lib_to_chars)
    const auto parsed = std::from_chars(from, to, node.number);
    return parsed.ptr == to && parsed.ec == std::errc();  // out of range: the full reader says so
#else
    // A standard library without from_chars for doubles (emscripten's
    // libc++, whose locale is always "C"): strtod, which rounds alike.
    char buffer[64];
    if (to - from >= static_cast<std::ptrdiff_t>(sizeof buffer)) return false;
    std::memcpy(buffer, from, static_cast<std::size_t>(to - from));
    buffer[to - from] = '\0';
    errno = 0;
    char* stop = nullptr;
    node.number = std::strtod(buffer, &stop);
    return stop == buffer + (to - from) && errno != ERANGE;
#endif
  }
  node.kind = Node::Integer;
  const auto parsed = std::from_chars(from, to, node.integer);
  return parsed.ptr == to && parsed.ec == std::errc();
}

bool FastValue(FastReader& r, Node& node) {
  node.at = r.At(r.p);
  if (r.p == r.end) return false;
  if (*r.p == '"') {
    node.kind = Node::String;
    return FastString(r, node.text);
  }
  if (*r.p == '[') {
    node.kind = Node::Array;
    ++r.p;
    r.SkipBlanks();
    if (r.p < r.end && *r.p == ']') {
      ++r.p;
      return true;
    }
    while (true) {
      Node element;
      if (!FastNumber(r, element)) return false;
      if (node.count < 3) node.values[node.count] = element.kind == Node::Float ? element.number
                                                                               : static_cast<double>(element.integer);
      ++node.count;
      r.SkipBlanks();
      if (r.p == r.end) return false;
      if (*r.p == ']') {
        ++r.p;
        return true;
      }
      if (*r.p != ',') return false;
      ++r.p;
      r.SkipBlanks();
      if (r.p < r.end && *r.p == ']') {  // a trailing comma
        ++r.p;
        return true;
      }
    }
  }
  return FastNumber(r, node);
}

// A header line "[units]" or "[[component]]" (blanks inside allowed).
bool FastHeader(FastReader& r, bool& component) {
  const bool doubled = r.end - r.p >= 2 && r.p[1] == '[';
  r.p += doubled ? 2 : 1;
  r.SkipBlanks();
  const char* name = r.p;
  while (r.p < r.end && BareKeyChar(*r.p)) ++r.p;
  const std::string_view word(name, static_cast<std::size_t>(r.p - name));
  r.SkipBlanks();
  for (int k = 0; k < (doubled ? 2 : 1); ++k) {
    if (r.p == r.end || *r.p != ']') return false;
    ++r.p;
  }
  component = doubled;
  return doubled ? word == "component" : word == "units";
}

// The fast reader's whole document, checked as it goes: each section
// (the keys before the first header, [units], each [[component]]) checked
// and converted once it ends, in one table whose memory serves them all,
// and its faults kept. The whole document is read, so that one the fast
// reader does not take whole still goes to the full reader, which may find
// a fault in the TOML first. False: the full reader's turn.
struct FastCheck {
  ModelParse parse;
  Model& model;
  explicit FastCheck(Model& m) : model(m) {}

  void Root(Node& root) {
    SortEntries(root);
    CheckRoot(parse, root, model);
    if (const Node* components = Get(root, "component"); components != nullptr)
      parse.Fail(ModelErrorKind::WrongType, components->at, "component", "an array of tables");
  }
  void Units(Node& units) {
    SortEntries(units);
    // A faulty [units] leaves the model's as they were, as CheckDocument does.
    if (ReadUnits(parse, units)) model.units = parse.units;
  }
  std::size_t faults_before = 0;  // when the first component was checked
  void Component(Node& table) {
    if (parse.component == 0) faults_before = parse.errors.size();
    if (parse.ComponentsHaveEnough(faults_before)) return;  // read on, for the TOML's faults
    ++parse.component;
    parse.name.clear();
    SortEntries(table);
    rigidsum::Component cp;
    const bool good = ReadComponent(parse, table, cp);
    if (good && !parse.Failed()) model.components.push_back(std::move(cp));
  }
};

}  // namespace

bool ParseModelFast(std::string_view text, Model& model, ModelError& error) {
  model = Model{};
  error = ModelError{};
  FastReader r{text.data(), text.data() + text.size(), text.data()};
  FastCheck check(model);
  std::size_t headers = 0;  // as many components as "[[component]]" headers, at most
  for (std::size_t at = text.find("[[component]]"); at != std::string_view::npos; at = text.find("[[component]]", at + 13))
    ++headers;
  model.components.reserve(headers);
  Node root, section;
  root.kind = section.kind = Node::Table;
  root.at = {1, 1};
  enum { IN_ROOT, IN_UNITS, IN_COMPONENT } where = IN_ROOT;
  bool units_seen = false, components_seen = false;
  std::size_t used = 0;  // entries of `section` read so far; the others are kept for their memory
  auto finish = [&]() {
    if (where != IN_ROOT) section.entries.resize(used);
    if (where == IN_ROOT) check.Root(root);
    if (where == IN_UNITS) check.Units(section);
    if (where == IN_COMPONENT) check.Component(section);
  };
  while (r.p < r.end) {
    r.SkipBlanks();
    if (r.p == r.end) break;
    const char c = *r.p;
    if (c == '#' || c == '\r' || c == '\n') {
      if (!r.EndOfLine()) return false;
      continue;
    }
    Node& table = where == IN_ROOT ? root : section;
    if (c == '[') {
      const Pos at = r.At(r.p);
      bool component = false;
      if (!FastHeader(r, component) || !r.EndOfLine()) return false;
      // [units] twice, after a component (whose values it would change), or
      // beside a key of the same name: the full reader's.
      if (!component && (units_seen || components_seen || HasKey(root, "units"))) return false;
      if (component && HasKey(root, "component")) return false;
      finish();
      (component ? components_seen : units_seen) = true;
      where = component ? IN_COMPONENT : IN_UNITS;
      used = 0;
      section.at = at;
      continue;
    }
    // key = value
    const char* key = r.p;
    while (r.p < r.end && BareKeyChar(*r.p)) ++r.p;
    if (r.p == key) return false;
    if (where == IN_ROOT || used == table.entries.size()) table.entries.emplace_back();
    Entry& entry = where == IN_ROOT ? table.entries.back() : table.entries[used];
    const std::size_t count = where == IN_ROOT ? table.entries.size() : ++used;
    ResetValue(entry.value);
    entry.key.assign(key, static_cast<std::size_t>(r.p - key));
    entry.at = r.At(key);
    r.SkipBlanks();
    if (r.p == r.end || *r.p != '=') return false;
    ++r.p;
    r.SkipBlanks();
    if (!FastValue(r, entry.value) || !r.EndOfLine()) return false;
    for (std::size_t k = 0; k + 1 < count; ++k)
      if (table.entries[k].key == entry.key) return false;  // a key defined twice
  }
  finish();
  error = check.parse.Result();
  return true;
}

}  // namespace rigidsum::model_file
