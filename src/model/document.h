// A model's document as the checks see it, whichever reader made it: the
// tree of tables, values and their places in the file. Both readers build
// it, the checks (model_checks.h) read it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rigidsum::model_file {

// A place in the file, 1-based; {0, 0} when not known.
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
inline void SortEntries(Node& table) {
  table.sorted.clear();
  for (const Entry& e : table.entries) table.sorted.push_back(&e);
  std::sort(table.sorted.begin(), table.sorted.end(), [](const Entry* a, const Entry* b) { return a->key < b->key; });
}

// A value read again into a node that held another: its memory kept.
inline void ResetValue(Node& node) {
  node.kind = Node::Other;
  node.text.clear();
  node.integer = 0;
  node.number = 0;
  node.count = 0;
  node.numbers = true;
}

// The value of `key` in `table`, or nullptr.
inline const Node* Get(const Node& table, std::string_view key) {
  for (const Entry& e : table.entries)
    if (e.key == key) return &e.value;
  return nullptr;
}

inline bool HasKey(const Node& table, std::string_view key) { return Get(table, key) != nullptr; }

}  // namespace rigidsum::model_file
