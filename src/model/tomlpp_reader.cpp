// The full TOML reader, toml++ (header-only, without exceptions), as the
// checks see what it reads: the one file that includes toml++. Built
// without it (RIGIDSUM_HAVE_TOML 0), it reads nothing and says so.
#include "model/tomlpp_reader.h"

#include <cstddef>
#include <string>

#include "model/tomlpp33_guard.h"

#ifndef RIGIDSUM_HAVE_TOML  // the build says whether toml++ is there; a build that does not, has none
#define RIGIDSUM_HAVE_TOML 0
#endif
#if RIGIDSUM_HAVE_TOML
// With exceptions off, toml::parse returns a result that is either a table or an error, which
// ReadTomlDocument tests before it touches the table. The settings must stand before the include,
// since the header reads them.
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>
#endif

namespace rigidsum {

bool ModelsSupported() { return RIGIDSUM_HAVE_TOML != 0; }

namespace model_file {

#if RIGIDSUM_HAVE_TOML
namespace {

Pos PosOf(const toml::source_region& at) {
  return {static_cast<long>(at.begin.line), static_cast<long>(at.begin.column)};
}

// `tables_inside` bounds the recursion. A table met with it true reads its entries with it false,
// so a table nested in those keeps its kind and place but gets no entries. The elements of an
// array of tables are read with it true, so theirs are kept.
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
    // With `tables_inside` false, an array of tables falls to the other branch, where its elements
    // are no numbers and clear `numbers`. An empty array goes there too, with a count of 0.
    if (tables_inside && !a->empty() && a->is_array_of_tables()) {
      out.kind = Node::Tables;
      for (const toml::node& element : *a) out.tables.push_back(NodeOf(element, true));
    } else {
      out.kind = Node::Array;
      // The count is of every element, though only the first three values are stored: [1, 2, 3, 4]
      // gives count 4 and the values 1, 2, 3. The loop still runs to the end, so a fourth element
      // that is no number clears `numbers`.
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

}  // namespace

bool ReadTomlDocument(std::string_view text, Node& root, ModelParse& parse) {
  Pos refused;
  std::string why;
  bool too_deep = false;
  const std::string safe = SafeForToml(text, refused, why, too_deep);
  // The guard counts lines from 1, so a line above 0 means that it refused the text. This must be
  // tested before parsing, as the text returned is then empty and would parse as an empty
  // document.
  if (refused.line > 0) return parse.Fail(too_deep ? ModelErrorKind::TooDeep : ModelErrorKind::Syntax, refused, "", why);
  toml::parse_result result = toml::parse(safe);
  if (!result) {
    const toml::parse_error& e = result.error();
    return parse.Fail(ModelErrorKind::Syntax, PosOf(e.source()), "", std::string(e.description()));
  }
  // The root is reset only once the parse has succeeded; on either failure above, the caller's
  // node is left as it was.
  root = Node{};
  root.kind = Node::Table;
  for (const auto& [k, v] : result.table())
    root.entries.push_back(Entry{std::string(k.str()), PosOf(k.source()), NodeOf(v, true)});
  SortEntries(root);
  return true;
}

#else

bool ReadTomlDocument(std::string_view, Node&, ModelParse& parse) {
  return parse.Fail(ModelErrorKind::Syntax, {}, "",
                    "this build of rigidsum reads only the plainest TOML (it was built without toml++)");
}

#endif

}  // namespace model_file
}  // namespace rigidsum
