// The full TOML reader, toml++, behind its guard: a model's text as the
// document the checks read (document.h). Its source is the only one built
// with toml++.
#pragma once

#include <string_view>

#include "model/document.h"
#include "model/model_checks.h"

namespace rigidsum::model_file {

// Reads `text` into `root`: the text made safe by the guard
// (tomlpp33_guard.h), then read by toml++. False with a Syntax fault in
// parse.errors where the guard refuses the text or toml++ finds it is not
// TOML (toml++'s description and place), and in a build without toml++.
[[nodiscard]] bool ReadTomlDocument(std::string_view text, Node& root, ModelParse& parse);

}  // namespace rigidsum::model_file
