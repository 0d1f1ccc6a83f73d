// The two readers of a model's text, each on its own: ParseModel gives a
// document to the fast reader and, when it declines, to toml++; the model
// fuzz target gives every document to both and compares what they make.
#pragma once

#include <string_view>

#include "rigidsum/model.h"

namespace rigidsum::model_file {

// The fast reader (fast_reader.cpp): false when it declines the document
// (TOML it does not read, or a fault of the TOML), which is then toml++'s
// to read; true with the model and its error as ParseModel gives them.
[[nodiscard]] bool ParseModelFast(std::string_view text, Model& model, ModelError& error);

// toml++ (model_reader.cpp), on what its guard lets it read (see
// tomlpp33_guard.h): the model and its error as ParseModel gives them. A
// build without toml++ gives Syntax, with that said.
[[nodiscard]] ModelError ParseModelWithToml(std::string_view text, Model& model);

}  // namespace rigidsum::model_file
