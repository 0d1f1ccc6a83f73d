// Reading a model file (see rigidsum/model.h): what is a model, and which
// reader reads it. The fast reader takes the documents it reads whole;
// any other goes to toml++. Either makes the document's tree, which the
// same checks convert into the model.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "input/open_file.h"
#include "model/document.h"
#include "model/model_checks.h"
#include "model/readers.h"
#include "model/tomlpp_reader.h"
#include "rigidsum/model.h"

namespace rigidsum {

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

ModelError ParseModel(std::string_view text, Model& model) {
  ModelError error;
  if (model_file::ParseModelFast(text, model, error)) return error;
  return model_file::ParseModelWithToml(text, model);
}

namespace model_file {

ModelError ParseModelWithToml(std::string_view text, Model& model) {
  model = Model{};
  ModelParse parse;
  Node root;
  if (!ReadTomlDocument(text, root, parse)) return parse.Result();
  return CheckDocument(root, model);
}

}  // namespace model_file
}  // namespace rigidsum
