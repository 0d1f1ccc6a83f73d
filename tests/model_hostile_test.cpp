// Model files made to hurt the reader: nesting some thousands deep, which
// toml++ would recurse into until the stack runs out, is refused where it
// passes the bound, by the library and by the program on a small stack;
// characters on which toml++'s whitespace test is undefined never reach it.
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "model/readers.h"
#include "model/tomlpp33_guard.h"
#include "rigidsum/rigidsum.h"
#include "test_files.h"

namespace rigidsum {
namespace {

std::string Repeat(std::string_view part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// Each way of nesting, some thousands deep, and where the level past the
// bound begins.
struct Deep {
  const char* what;
  std::string text;
  long line, column;
};

std::vector<Deep> DeepCases(int levels) {
  return {
      {"a dotted key", Repeat("a.", levels) + "b = 1\n", 1, 2 * MODEL_NESTING_MAX},
      {"a header", "[[component]]\nname = \"x\"\n[" + Repeat("a.", levels) + "b]\n", 3, 2 * MODEL_NESTING_MAX + 1},
      {"nested arrays", "x = " + Repeat("[", levels) + Repeat("]", levels) + "\n", 1, 4 + MODEL_NESTING_MAX},
      {"inline tables", "x = " + Repeat("{a = ", levels) + "1" + Repeat("}", levels) + "\n", 1,
       5 + 5 * (MODEL_NESTING_MAX - 1)},
      {"dotted keys in inline tables", "x = " + Repeat("{a.a = ", levels) + "1" + Repeat("}", levels) + "\n", 1, 0},
      {"arrays of inline tables over lines", "x = [\n" + Repeat("[{a = [\n", levels) + "\n", 0, 0},
  };
}

TEST(ModelFileHostile, NestingPastTheBoundIsTooDeepWhereItPassesIt) {
  for (const Deep& deep : DeepCases(5000)) {
    Model model;
    const ModelError error = ParseModel(deep.text, model);
    EXPECT_EQ(error.kind, ModelErrorKind::TooDeep) << deep.what;
    if (deep.line > 0) {
      EXPECT_EQ(error.line, deep.line) << deep.what;
    }
    if (deep.column > 0) {
      EXPECT_EQ(error.column, deep.column) << deep.what;
    }
    // The fast reader reads no nesting: it leaves all of these to the other.
    Model fast;
    ModelError fast_error;
    EXPECT_FALSE(model_file::ParseModelFast(deep.text, fast, fast_error)) << deep.what;
  }
  Model model;
  EXPECT_EQ(ModelErrorText("m.toml", ParseModel(Repeat("a.", 40) + "b = 1\n", model)),
            "m.toml, line 1, column 64: tables and arrays nested more than 32 deep");
}

// Every fault of a reading, one line each.
std::string AllErrorsText(const ModelError& error) {
  if (error.kind == ModelErrorKind::None) return "";
  std::string text = ModelErrorText("m.toml", error);
  for (const ModelError& more : error.more) {
    text += '\n';
    text += ModelErrorText("m.toml", more);
  }
  return text;
}

TEST(ModelFileHostile, NestingWithinTheBoundIsReadAsTomlSaysItIs) {
  // Up to the bound, toml++ reads the nesting: the keys are simply unknown.
  const std::pair<std::string, const char*> within[] = {
      {Repeat("a.", MODEL_NESTING_MAX - 1) + "b = 1\n", "m.toml, line 1, column 1: unknown key \"a\""},
      {"x = " + Repeat("[", MODEL_NESTING_MAX - 1) + Repeat("]", MODEL_NESTING_MAX - 1) + "\n",
       "m.toml, line 1, column 1: unknown key \"x\""},
      {"x = [{a = 1}, {b = 2}, {c = [1, 2]}]\ny = {a.b.c = 1, d.e = 2, f = {g = 3}}\n",
       "m.toml, line 1, column 1: unknown key \"x\"\nm.toml, line 2, column 1: unknown key \"y\""},
      {"[[component]]\nname = \"P\"\nshape = \"point mass\"\np1 = [\n  0,\n  0,\n  0,\n]\nweight = 1\n", ""},
  };
  for (const auto& [text, message] : within) {
    Model model;
    const ModelError error = ParseModel(text, model);
    EXPECT_NE(error.kind, ModelErrorKind::TooDeep) << text;
    EXPECT_EQ(AllErrorsText(error), message) << text;
  }
}

// The program itself on a stack of 256 KiB: the file is refused, not a crash.
TEST(ModelFileHostile, TheProgramRefusesDeepNestingOnASmallStack) {
  TempDir dir("deep-model");
  for (const Deep& deep : DeepCases(20000)) {
    std::ofstream(dir.path / "deep.toml", std::ios::binary) << deep.text;
    int status = 0;
    const std::string out = Capture("cd '" + dir.path.string() + "' && bash -c 'ulimit -s 256 && exec \"" +
                                        RIGIDSUM_BINARY + "\" deep.toml' 2>&1",
                                    status);
    EXPECT_EQ(status, 2) << deep.what << ": " << out;
    EXPECT_NE(out.find("rigidsum: deep.toml, line "), std::string::npos) << deep.what << ": " << out;
    EXPECT_NE(out.find(": tables and arrays nested more than 32 deep"), std::string::npos) << deep.what << ": " << out;
  }
}

// toml++ 3.3's is_non_ascii_horizontal_whitespace, as its tables decide
// which of its branches a character takes: true for those that fall through
// to its __builtin_unreachable.
bool TomlppWhitespaceTestIsUndefined(std::uint32_t c) {
  if (c < 0xA0 || c > 0xFEFF) return false;
  const std::uint64_t block = (c - 0xA0u) / 0x3FAu;
  if ((1ull << block) & 0x7FFFFFFFFFFFF75Eull) return false;
  if (c == 0xA0 || c == 0x3000 || c == 0xFEFF) return false;
  if (block == 0x05) return false;
  if (block == 0x07) return false;
  return true;
}

TEST(ModelFileHostile, TheGuardRefusesExactlyWhatTomlppCannotTest) {
  for (std::uint32_t c = 0x80; c <= 0x10FFFF; ++c)
    ASSERT_EQ(model_file::UnsafeForToml(c), TomlppWhitespaceTestIsUndefined(c)) << std::hex << c;
  // The fuzz target's finding: after an inline table's "{" a literal string
  // opens (a key), and U+2C5E in it is refused, not given to toml++.
  Model model;
  const ModelError error = ParseModel("s=1{'\xE2\xB1\x9E", model);
  EXPECT_EQ(error.kind, ModelErrorKind::Syntax);
  EXPECT_EQ(error.column, 6);
  const std::pair<std::string, const char*> literal_keys[] = {
      {"x = {'\xC3\xA9' = 1}\n", "m.toml, line 1, column 7: not TOML: a character that toml++ cannot read"},
      {"x = {a = 1, '\xEF\xAC\xA6' = 1}\n", "m.toml, line 1, column 14: not TOML: a character that toml++ cannot read"},
      {"x = {a.'\xE3\x81\x98' = 1}\n", "m.toml, line 1, column 1: unknown key \"x\""},
      {"x = [\n'\xE3\x81\x98',\n]\n", "m.toml, line 1, column 1: unknown key \"x\""},
  };
  for (const auto& [text, message] : literal_keys) {
    Model m;
    EXPECT_EQ(ModelErrorText("m.toml", ParseModel(text, m)).rfind(message, 0), 0u) << text;
  }
}

}  // namespace
}  // namespace rigidsum
