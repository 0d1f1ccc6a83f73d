// Reading a model file: see rigidsum/model.h. A fast reader of the TOML a
// model is written in makes the document's tree; a document it does not
// take whole goes to the full TOML reader (toml++, header-only, without
// exceptions), which reads it or says what is wrong. The tree of either is
// checked key by key against the table of shapes (input/model_shapes.h),
// and each value converted once into the library's units. Built without
// toml++ (RIGIDSUM_HAVE_TOML 0), only what the fast reader takes is read.
#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "input/distance.h"
#include "input/model_shapes.h"
#include "input/utf8.h"
#include "input/open_file.h"
#include "rigidsum/model.h"

#ifndef RIGIDSUM_HAVE_TOML  // the build says whether toml++ is there; a build that does not, has none
#define RIGIDSUM_HAVE_TOML 0
#endif
#if RIGIDSUM_HAVE_TOML
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>
#endif

namespace rigidsum {

const char* LengthUnitName(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch: return "in";
    case LengthUnit::Foot: return "ft";
    case LengthUnit::Millimetre: return "mm";
    case LengthUnit::Centimetre: return "cm";
    case LengthUnit::Metre: return "m";
  }
  return "";
}

const char* MassUnitName(MassUnit unit) {
  switch (unit) {
    case MassUnit::Pound: return "lb";
    case MassUnit::Kilogram: return "kg";
    case MassUnit::Gram: return "g";
  }
  return "";
}

const char* DensityUnitName(DensityUnit unit) {
  switch (unit) {
    case DensityUnit::MassPerCubicLength: return "";
    case DensityUnit::KilogramPerCubicMetre: return "kg/m3";
    case DensityUnit::GramPerCubicCentimetre: return "g/cm3";
    case DensityUnit::PoundPerCubicInch: return "lb/in3";
  }
  return "";
}

double InchesFrom(double value, LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch: return value;
    case LengthUnit::Foot: return value * 12;
    case LengthUnit::Millimetre: return value / 25.4;
    case LengthUnit::Centimetre: return value / 2.54;
    case LengthUnit::Metre: return value / 0.0254;
  }
  return value;
}

double PoundsFrom(double value, MassUnit unit) {
  switch (unit) {
    case MassUnit::Pound: return value;
    case MassUnit::Kilogram: return value / 0.45359237;
    case MassUnit::Gram: return value / 453.59237;
  }
  return value;
}

namespace {

// A value per cubic `unit` as per cubic inch: the length's factor divided
// out three times (per mm: times 25.4 three times).
double PerCubicInch(double value, LengthUnit unit) {
  for (int i = 0; i < 3; ++i) {
    switch (unit) {
      case LengthUnit::Inch: break;
      case LengthUnit::Foot: value = value / 12; break;
      case LengthUnit::Millimetre: value = value * 25.4; break;
      case LengthUnit::Centimetre: value = value * 2.54; break;
      case LengthUnit::Metre: value = value * 0.0254; break;
    }
  }
  return value;
}

}  // namespace

double PoundsPerCubicInchFrom(double value, const ModelUnits& units) {
  switch (units.density) {
    case DensityUnit::MassPerCubicLength: return PerCubicInch(PoundsFrom(value, units.mass), units.length);
    case DensityUnit::KilogramPerCubicMetre:
      return PerCubicInch(PoundsFrom(value, MassUnit::Kilogram), LengthUnit::Metre);
    case DensityUnit::GramPerCubicCentimetre:
      return PerCubicInch(PoundsFrom(value, MassUnit::Gram), LengthUnit::Centimetre);
    case DensityUnit::PoundPerCubicInch: return value;
  }
  return value;
}

bool LooksLikeModel(std::string_view start) {
  while (!start.empty()) {
    const std::size_t end = start.find_first_of("\r\n");
    std::string_view line = start.substr(0, end);
    start = end == std::string_view::npos ? std::string_view{} : start.substr(end + 1);
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (line == "[[component]]" || line == "[units]") return true;
  }
  return false;
}

bool IsModelFile(const std::string& path) {
  if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".toml") == 0) return true;
  std::error_code error;
  std::FILE* file = OpenInputFile(path, error);  // never waits for a FIFO's writer
  if (file == nullptr) return false;
  char buffer[4096];
  const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
  std::fclose(file);
  return LooksLikeModel({buffer, n});
}

std::error_code ReadModelFile(const std::string& path, Model& model, ModelError& error) {
  model = Model{};
  error = ModelError{};
  std::string text;
  if (std::error_code e = ReadWholeFile(path, text)) return e;
  error = ParseModel(text, model);
  return {};
}

namespace {

// ---- The document as the checks see it, from either reader.

struct Pos {
  long line = 0, column = 0;
};

struct Entry;

// A value of the document: a string, a number, an array (of up to three
// numbers kept), a table of entries sorted by key, or an array of tables;
// anything else (a boolean, a date, an array of other things) is Other and
// has the wrong type wherever it stands.
struct Node {
  enum Kind : std::uint8_t { String, Integer, Float, Array, Table, Tables, Other } kind = Other;
  Pos at;
  std::string text;         // String
  std::int64_t integer = 0;  // Integer
  double number = 0;        // Float
  int count = 0;            // Array: its elements
  bool numbers = true;      // Array: every element is a number
  double values[3] = {};    // Array: the first three, as numbers
  std::vector<Entry> entries;        // Table, in the document's order
  std::vector<const Entry*> sorted;  // Table: its entries by key (SortEntries), the order checks go in
  std::vector<Node> tables;          // Tables
};

struct Entry {
  std::string key;
  Pos at;
  Node value;
};

// The entries in the order of their keys, as the full reader's tables keep
// them, so that both readers find the same fault first.
void SortEntries(Node& table) {
  table.sorted.clear();
  for (const Entry& e : table.entries) table.sorted.push_back(&e);
  std::sort(table.sorted.begin(), table.sorted.end(), [](const Entry* a, const Entry* b) { return a->key < b->key; });
}

// A value read again into a node that held another: its memory kept.
void ResetValue(Node& node) {
  node.kind = Node::Other;
  node.text.clear();
  node.integer = 0;
  node.number = 0;
  node.count = 0;
  node.numbers = true;
}

const Node* Get(const Node& table, std::string_view key) {
  for (const Entry& e : table.entries)
    if (e.key == key) return &e.value;
  return nullptr;
}

// ---- The fast reader: the TOML a model is written in (what ModelText
// writes and what a person writes by hand: comments, [units],
// [[component]], bare keys, basic strings, numbers and one-line arrays of
// numbers). Anything past that, and any fault, sends the whole document to
// the full TOML reader, which reads it or says what is wrong with it.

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

bool BareKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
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

bool HasKey(const Node& table, std::string_view key) {
  for (const Entry& e : table.entries)
    if (e.key == key) return true;
  return false;
}

// ---- The checks and the conversion, on the document from either reader.

struct ModelParse {
  ModelError error;
  ModelUnits units;
  long component = 0;
  std::string name;

  bool Fail(ModelErrorKind kind, Pos at, std::string_view key, std::string detail = {}) {
    error.kind = kind;
    error.line = at.line;
    error.column = at.column;
    error.component = component;
    error.name = name;
    error.key = std::string(key);
    error.detail = std::move(detail);
    return false;
  }
};

bool NumberOf(const Node& node, double& value) {
  if (node.kind == Node::Float) {
    value = node.number;
    return true;
  }
  if (node.kind == Node::Integer) {
    value = static_cast<double>(node.integer);
    return true;
  }
  return false;
}

bool ReadNumber(ModelParse& parse, std::string_view key, const Node& node, double& value) {
  if (NumberOf(node, value)) return true;
  return parse.Fail(ModelErrorKind::WrongType, node.at, key, "a number");
}

bool ReadString(ModelParse& parse, std::string_view key, const Node& node, std::string& value) {
  if (node.kind == Node::String) {
    value = node.text;
    return true;
  }
  return parse.Fail(ModelErrorKind::WrongType, node.at, key, "a string");
}

bool ReadPoint(ModelParse& parse, std::string_view key, const Node& node, Vec3& point) {
  if (node.kind != Node::Array || node.count != 3 || !node.numbers)
    return parse.Fail(ModelErrorKind::WrongType, node.at, key, "an array of three numbers");
  const LengthUnit unit = parse.units.length;
  point = {InchesFrom(node.values[0], unit), InchesFrom(node.values[1], unit), InchesFrom(node.values[2], unit)};
  return true;
}

bool GoodGroup(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end == start) return false;  // an empty name: "//", a leading or a trailing "/"
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

double Converted(double value, Quantity quantity, const ModelUnits& units) {
  const LengthUnit l = units.length;
  switch (quantity) {
    case Quantity::Plain: return value;
    case Quantity::Length: return InchesFrom(value, l);
    case Quantity::Area: return InchesFrom(InchesFrom(value, l), l);
    case Quantity::Length4: return InchesFrom(InchesFrom(InchesFrom(InchesFrom(value, l), l), l), l);
    case Quantity::PointMoment:
      // In inches and pounds the report's slug*ft^2, as an input file gives
      // it; otherwise mass*length^2, made lb*in^2 and then the report's unit.
      if (l == LengthUnit::Inch && units.mass == MassUnit::Pound) return value;
      return InchesFrom(InchesFrom(PoundsFrom(value, units.mass), l), l) / 4632;
  }
  return value;
}

// The quantity of slot i of `code` given by `a` to `e`: that of either
// variant of the code, the first one's unless it leaves the slot unused.
Quantity ExpertQuantity(std::int32_t code, int slot) {
  const ShapeVariant* first = nullptr;
  for (const ShapeVariant& v : VARIANTS) {
    if (v.code != code) continue;
    if (first == nullptr) {
      first = &v;
      if (v.quantity[slot] != Quantity::Plain) return v.quantity[slot];
    } else {
      return v.quantity[slot];
    }
  }
  return first == nullptr ? Quantity::Plain : first->quantity[slot];
}

bool ReadUnits(ModelParse& parse, const Node& node) {
  if (node.kind != Node::Table) return parse.Fail(ModelErrorKind::WrongType, node.at, "units", "a table");
  for (const Entry* entry : node.sorted) {
    const Entry& e = *entry;
    std::string name;
    const std::string_view key = e.key;
    if (key != "length" && key != "mass" && key != "density") return parse.Fail(ModelErrorKind::UnknownKey, e.at, key);
    if (!ReadString(parse, key, e.value, name)) return false;
    bool known = false;
    if (key == "length") {
      for (LengthUnit u : {LengthUnit::Inch, LengthUnit::Foot, LengthUnit::Millimetre, LengthUnit::Centimetre,
                           LengthUnit::Metre})
        if (name == LengthUnitName(u)) parse.units.length = u, known = true;
    } else if (key == "mass") {
      for (MassUnit u : {MassUnit::Pound, MassUnit::Kilogram, MassUnit::Gram})
        if (name == MassUnitName(u)) parse.units.mass = u, known = true;
    } else {
      for (DensityUnit u : {DensityUnit::KilogramPerCubicMetre, DensityUnit::GramPerCubicCentimetre,
                            DensityUnit::PoundPerCubicInch})
        if (name == DensityUnitName(u)) parse.units.density = u, known = true;
    }
    if (!known) return parse.Fail(ModelErrorKind::UnknownUnit, e.value.at, key, name);
  }
  return true;
}

// The keys of a component that every shape has.
enum Common { NAME, GROUP, SHAPE, CODE, DENSITY, WEIGHT, P1, P2, P3, COMMON_COUNT };
constexpr std::string_view COMMON_KEYS[COMMON_COUNT] = {"name",   "group", "shape", "code", "density",
                                                        "weight", "p1",    "p2",    "p3"};
constexpr std::string_view EXPERT_KEYS[SLOTS] = {"a", "b", "c", "d", "e"};

// The common key `key` is, or -1.
int CommonIndex(std::string_view key) {
  for (int i = 0; i < COMMON_COUNT; ++i)
    if (key == COMMON_KEYS[i]) return i;
  return -1;
}

bool Later(Pos a, Pos b) { return a.line != b.line ? a.line > b.line : a.column > b.column; }

bool ReadComponent(ModelParse& parse, const Node& table, Component& cp) {
  if (table.kind != Node::Table) return parse.Fail(ModelErrorKind::WrongType, table.at, "component", "a table");
  const Pos at = table.at;
  const Node* common[COMMON_COUNT] = {};
  for (const Entry& e : table.entries)
    if (const int i = CommonIndex(e.key); i >= 0) common[i] = &e.value;
  if (common[NAME] != nullptr && !ReadString(parse, "name", *common[NAME], cp.name)) return false;
  parse.name = cp.name;

  // The shape by name, or the code and a to e.
  const ShapeVariant* named = nullptr;
  if (common[SHAPE] != nullptr) {
    std::string shape;
    if (!ReadString(parse, "shape", *common[SHAPE], shape)) return false;
    named = VariantNamed(shape.data(), shape.size());
    if (named == nullptr) return parse.Fail(ModelErrorKind::UnknownShape, common[SHAPE]->at, "shape", shape);
    cp.code = named->code;
  } else if (common[CODE] != nullptr) {
    if (common[CODE]->kind != Node::Integer)
      return parse.Fail(ModelErrorKind::WrongType, common[CODE]->at, "code", "a whole number");
    const std::int64_t code = common[CODE]->integer;
    if (code < INT32_MIN || code > INT32_MAX) return parse.Fail(ModelErrorKind::CodeOutOfRange, common[CODE]->at, "code");
    cp.code = static_cast<std::int32_t>(code);
  } else {
    return parse.Fail(ModelErrorKind::MissingKey, at, "shape");
  }

  // Every key, in the order of the table: known, and of its type.
  double slot[SLOTS] = {};
  bool given[SLOTS] = {};
  std::string_view slot_keys[SLOTS];
  for (int i = 0; i < SLOTS; ++i)
    slot_keys[i] = named == nullptr ? EXPERT_KEYS[i] : named->keys[i] != nullptr ? named->keys[i] : "";
  for (const Entry* entry : table.sorted) {
    const Entry& e = *entry;
    const std::string_view key = e.key;
    const int common_index = CommonIndex(key);
    if (common_index == CODE && named != nullptr) return parse.Fail(ModelErrorKind::UnknownKey, e.at, key);
    if (common_index >= 0) continue;
    int s = -1;
    for (int i = 0; i < SLOTS; ++i)
      if (!slot_keys[i].empty() && key == slot_keys[i]) s = i;
    if (s < 0) return parse.Fail(ModelErrorKind::UnknownKey, e.at, key, named != nullptr ? named->name : "");
    if (!ReadNumber(parse, key, e.value, slot[s])) return false;
    given[s] = true;
  }
  if (common[NAME] == nullptr) return parse.Fail(ModelErrorKind::MissingKey, at, "name");
  if (common[GROUP] != nullptr) {
    if (!ReadString(parse, "group", *common[GROUP], cp.group)) return false;
    if (!GoodGroup(cp.group)) return parse.Fail(ModelErrorKind::BadGroup, common[GROUP]->at, "group", cp.group);
  }
  if (named != nullptr)
    for (int i = 0; i < SLOTS; ++i)
      if (named->keys[i] != nullptr && !given[i] && !(named->optional & (1u << i)))
        return parse.Fail(ModelErrorKind::MissingKey, at, named->keys[i]);

  // The points.
  if (common[P1] == nullptr) return parse.Fail(ModelErrorKind::MissingKey, at, "p1");
  if (!ReadPoint(parse, "p1", *common[P1], cp.p1)) return false;
  if (common[P2] != nullptr) {
    if (!ReadPoint(parse, "p2", *common[P2], cp.p2)) return false;
  } else if (named == nullptr ? !(cp.code == 1 || cp.code == 8) : !named->p2_optional) {
    return parse.Fail(ModelErrorKind::MissingKey, at, "p2");
  }
  if (common[P3] != nullptr && !ReadPoint(parse, "p3", *common[P3], cp.p3)) return false;

  // The dimensions in inches, then the slots the variant fills itself.
  for (int i = 0; i < SLOTS; ++i) {
    const Quantity q = named != nullptr ? named->quantity[i] : ExpertQuantity(cp.code, i);
    slot[i] = Converted(slot[i], q, parse.units);
  }
  if (named != nullptr) {
    for (int i = 0; i < SLOTS; ++i) {
      if (named->copy_of[i] >= 0) slot[i] = slot[named->copy_of[i]];
      if (named->fixed & (1u << i)) slot[i] = named->fixed_value[i];
    }
    if (named->radius_from_points) slot[0] = Distance(cp.p1.x, cp.p1.y, cp.p1.z, cp.p2.x, cp.p2.y, cp.p2.z);
  }
  cp.a = slot[0], cp.b = slot[1], cp.c = slot[2], cp.d = slot[3], cp.e = slot[4];
  const ShapeVariant* made = VariantOf(cp);
  if (named != nullptr && made != named)
    return parse.Fail(ModelErrorKind::VariantMismatch, common[SHAPE]->at, "shape", made->name);

  // rho: a weight or a density, as the variant takes it.
  const Node* density = common[DENSITY];
  const Node* weight = common[WEIGHT];
  if (density != nullptr && weight != nullptr) {
    const bool weight_later = Later(weight->at, density->at);
    return parse.Fail(ModelErrorKind::DensityAndWeight, (weight_later ? weight : density)->at,
                      weight_later ? "weight" : "density");
  }
  const RhoTakes takes = made != nullptr ? made->rho : RhoTakes::Either;
  if (density == nullptr && weight == nullptr)
    return parse.Fail(ModelErrorKind::MissingKey, at, takes == RhoTakes::Density ? "density" : "weight",
                      takes == RhoTakes::Either ? "density or weight" : "");
  const bool is_density = density != nullptr;
  if ((takes == RhoTakes::Weight && is_density) || (takes == RhoTakes::Density && !is_density))
    return parse.Fail(ModelErrorKind::RhoNotTaken, (is_density ? density : weight)->at,
                      is_density ? "density" : "weight", made->name);
  double rho = 0;
  if (!ReadNumber(parse, is_density ? "density" : "weight", is_density ? *density : *weight, rho)) return false;
  cp.rho = is_density ? PoundsPerCubicInchFrom(rho, parse.units) : PoundsFrom(rho, parse.units.mass);
  cp.rho_kind = is_density ? RhoKind::Density : RhoKind::Weight;
  return true;
}

ModelError CheckDocument(const Node& root, Model& model) {
  ModelParse parse;
  for (const Entry* e : root.sorted)
    if (e->key != "units" && e->key != "component") {
      parse.Fail(ModelErrorKind::UnknownKey, e->at, e->key);
      return parse.error;
    }
  if (const Node* units = Get(root, "units"); units != nullptr && !ReadUnits(parse, *units)) return parse.error;
  model.units = parse.units;
  const Node* components = Get(root, "component");
  if (components == nullptr) return parse.error;
  if (components->kind != Node::Tables) {
    parse.Fail(ModelErrorKind::WrongType, components->at, "component", "an array of tables");
    return parse.error;
  }
  model.components.reserve(components->tables.size());
  for (const Node& table : components->tables) {
    ++parse.component;
    parse.name.clear();
    Component cp;
    if (!ReadComponent(parse, table, cp)) return parse.error;
    model.components.push_back(std::move(cp));
  }
  return parse.error;
}

// The fast reader's whole document, checked as it goes: each section
// (the keys before the first header, [units], each [[component]]) checked
// and converted once it ends, in one table whose memory serves them all.
// After the first fault the rest is only read, so that a document the
// fast reader does not take whole still goes to the full reader, which
// may find a fault in the TOML first. False: the full reader's turn.
struct FastCheck {
  ModelParse parse;
  Model& model;
  bool failed = false;
  explicit FastCheck(Model& m) : model(m) {}

  void Root(Node& root) {
    SortEntries(root);
    for (const Entry* e : root.sorted)
      if (e->key != "units" && e->key != "component") {
        failed = !parse.Fail(ModelErrorKind::UnknownKey, e->at, e->key);
        return;
      }
    if (const Node* units = Get(root, "units"); units != nullptr && !ReadUnits(parse, *units)) {
      failed = true;
      return;
    }
    model.units = parse.units;
    if (const Node* components = Get(root, "component"); components != nullptr)
      failed = !parse.Fail(ModelErrorKind::WrongType, components->at, "component", "an array of tables");
  }
  void Units(Node& units) {
    SortEntries(units);
    failed = !ReadUnits(parse, units);
    model.units = parse.units;
  }
  void Component(Node& table) {
    ++parse.component;
    parse.name.clear();
    SortEntries(table);
    rigidsum::Component cp;
    if (!ReadComponent(parse, table, cp)) {
      failed = true;
      return;
    }
    model.components.push_back(std::move(cp));
  }
};

bool FastParse(std::string_view text, Model& model, ModelError& error) {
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
    if (check.failed) return;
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
  error = check.parse.error;
  return true;
}

#if RIGIDSUM_HAVE_TOML

// The characters on which toml++ 3.3's test for non-ASCII whitespace
// reaches __builtin_unreachable (undefined behaviour): those its table
// sends to no case of its switch.
bool UnsafeForToml(std::uint32_t c) {
  return (c >= 0xA1 && c <= 0x499) || (c >= 0x2D6E && c <= 0x3167 && c != 0x3000) || (c >= 0xFB36 && c <= 0xFEFE);
}

// One UTF-8 sequence at text[i]: its code point and length; false when it
// is not well formed.
bool DecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& cp, std::size_t& length) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (length == 0 || i + length > text.size() || !IsUtf8(text.substr(i, length))) return false;
  cp = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return true;
}

// The document as toml++ may safely be given it: every character above
// 127 in a basic string written as its \u escape (the same string to
// TOML), one in a comment that toml++ would trip on made '?' (a comment
// says nothing). A character above 127 anywhere else is never TOML, and
// one of those in a literal string cannot be escaped: for either `refused`
// says where and `why` what, and nothing is returned. A quote opens a
// string only where a value may begin (after "=", "[", ",", "{") or a key
// (at a line's start, after "[" or a dotted key's "."); a stray one is no
// string, and what follows it is looked at as what it is.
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
        if (static_cast<unsigned char>(text[i]) >= 0x80 && DecodeUtf8(text, i, cp, length) && UnsafeForToml(cp)) {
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
          std::size_t length = 0;
          if (!DecodeUtf8(text, i, cp, length)) return refuse(i, "bytes that are not UTF-8");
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

// ---- The full TOML reader's tree, as the checks see a document.

Pos PosOf(const toml::source_region& at) {
  return {static_cast<long>(at.begin.line), static_cast<long>(at.begin.column)};
}

Node NodeOf(const toml::node& node, bool tables_inside) {
  Node out;
  out.at = PosOf(node.source());
  if (const auto* s = node.as_string()) {
    out.kind = Node::String;
    out.text = s->get();
  } else if (const auto* i = node.as_integer()) {
    out.kind = Node::Integer;
    out.integer = i->get();
  } else if (const auto* f = node.as_floating_point()) {
    out.kind = Node::Float;
    out.number = f->get();
  } else if (const auto* t = node.as_table()) {
    out.kind = Node::Table;
    if (tables_inside)
      for (const auto& [k, v] : *t) out.entries.push_back(Entry{std::string(k.str()), PosOf(k.source()), NodeOf(v, false)});
    SortEntries(out);
  } else if (const auto* a = node.as_array()) {
    if (tables_inside && !a->empty() && a->is_array_of_tables()) {
      out.kind = Node::Tables;
      for (const toml::node& element : *a) out.tables.push_back(NodeOf(element, true));
    } else {
      out.kind = Node::Array;
      out.count = static_cast<int>(a->size());
      for (std::size_t k = 0; k < a->size(); ++k) {
        double v = 0;
        const toml::node& element = *a->get(k);
        if (const auto* fe = element.as_floating_point()) {
          v = fe->get();
        } else if (const auto* ie = element.as_integer()) {
          v = static_cast<double>(ie->get());
        } else {
          out.numbers = false;
        }
        if (k < 3) out.values[k] = v;
      }
    }
  }
  return out;
}

#endif

}  // namespace

bool ModelsSupported() { return RIGIDSUM_HAVE_TOML != 0; }

ModelError ParseModel(std::string_view text, Model& model) {
  model = Model{};
  ModelError error;
  if (FastParse(text, model, error)) return error;
  model = Model{};
#if RIGIDSUM_HAVE_TOML
  Pos refused;
  std::string why;
  const std::string safe = SafeForToml(text, refused, why);
  if (refused.line > 0) {
    ModelParse parse;
    parse.Fail(ModelErrorKind::Syntax, refused, "", why);
    return parse.error;
  }
  Node root;
  toml::parse_result result = toml::parse(safe);
  if (!result) {
    const toml::parse_error& e = result.error();
    ModelParse parse;
    parse.Fail(ModelErrorKind::Syntax, PosOf(e.source()), "", std::string(e.description()));
    return parse.error;
  }
  root = Node{};
  root.kind = Node::Table;
  for (const auto& [k, v] : result.table())
    root.entries.push_back(Entry{std::string(k.str()), PosOf(k.source()), NodeOf(v, true)});
  SortEntries(root);
  return CheckDocument(root, model);
#else
  error.kind = ModelErrorKind::Syntax;
  error.detail = "this build of rigidsum reads only the plainest TOML (it was built without toml++)";
  return error;
#endif
}

}  // namespace rigidsum
