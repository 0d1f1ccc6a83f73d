// The checks and the conversion of a model's document (document.h), from
// either reader: each fault found is kept, the model's error is the first
// of them in the file, and every value is converted once into the
// library's units (rigidsum/model.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/document.h"
#include "rigidsum/model.h"

namespace rigidsum::model_file {

// What the checks know as they go: the units (and whether [units] tried
// to name the inertia unit, though it failed), the component being read (1-based, 0 outside one) and its name,
// and the faults, in the order found.
struct ModelParse {
  std::vector<ModelError> errors;
  ModelUnits units;
  bool inertia_tried = false;
  long component = 0;
  std::string name;

  // Records the fault; returns false, for `return parse.Fail(...)`.
  bool Fail(ModelErrorKind kind, Pos at, std::string_view key, std::string detail = {},
            std::string_view suggestion = {}) {
    ModelError& error = errors.emplace_back();
    error.kind = kind;
    error.line = at.line;
    error.column = at.column;
    error.component = component;
    error.name = name;
    error.key = std::string(key);
    error.detail = std::move(detail);
    error.suggestion = std::string(suggestion);
    return false;
  }
  bool Failed() const { return !errors.empty(); }
  // The components are checked in file order, each one's faults within its
  // own lines: once they hold MODEL_ERRORS_MAX faults, those of the
  // components after them are past the ones reported, and are not looked
  // for. `faults_before` is the count of faults when the first was checked.
  bool ComponentsHaveEnough(std::size_t faults_before) const {
    return errors.size() - faults_before >= MODEL_ERRORS_MAX;
  }
  // The model's error: the first fault in the file, with the next ones (up
  // to MODEL_ERRORS_MAX in all) in its `more`; None when there is none.
  [[nodiscard]] ModelError Result() const;
};

// The table [units] into parse.units; false on a fault (parse.errors).
[[nodiscard]] bool ReadUnits(ModelParse& parse, const Node& node);

// The keys of the document's root, each "units" or "component" (a fault,
// with the nearest of them, for any other), and its [units] into
// model.units unless they are faulty. The components are the caller's.
void CheckRoot(ModelParse& parse, const Node& root, Model& model);

// One [[component]] table, in parse.units, into `cp`; false on a fault
// (each in parse.errors). The caller counts the component in parse.component and
// clears parse.name, which this sets once the name is read.
[[nodiscard]] bool ReadComponent(ModelParse& parse, const Node& table, Component& cp);

// The whole document: the model's units and components (those before the
// first faulty one), and its faults, if any (as ModelParse::Result).
[[nodiscard]] ModelError CheckDocument(const Node& root, Model& model);

}  // namespace rigidsum::model_file
