// The checks and the conversion of a model's document (document.h), from
// either reader: the first fault found is the model's error, and every
// value is converted once into the library's units (rigidsum/model.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "model/document.h"
#include "rigidsum/model.h"

namespace rigidsum::model_file {

// What the checks know as they go: the units, the component being read
// (1-based, 0 outside one) and its name, and the first fault.
struct ModelParse {
  ModelError error;
  ModelUnits units;
  long component = 0;
  std::string name;

  // Records the fault; returns false, for `return parse.Fail(...)`.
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

// The table [units] into parse.units; false on a fault (parse.error).
[[nodiscard]] bool ReadUnits(ModelParse& parse, const Node& node);

// One [[component]] table, in parse.units, into `cp`; false on a fault
// (parse.error). The caller counts the component in parse.component and
// clears parse.name, which this sets once the name is read.
[[nodiscard]] bool ReadComponent(ModelParse& parse, const Node& table, Component& cp);

// The whole document: the model's units and components (those before the
// first fault), and the fault, if any.
[[nodiscard]] ModelError CheckDocument(const Node& root, Model& model);

}  // namespace rigidsum::model_file
