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

const std::string POINT = "[[component]]\nname = \"P\"\nshape = \"point mass\"\np1 = [0, 0, 0]\nweight = 1\n";

TEST(ModelFileHostile, AGroupPathPastItsBoundsIsAnErrorOfItsComponent) {
  std::string deepest = "a";
  for (std::size_t k = 1; k < GROUP_DEPTH_MAX; ++k) deepest += "/a";
  const std::pair<std::string, const char*> groups[] = {
      // 100,000 levels (200 KB): refused without a level of it made.
      {Repeat("a/", 99999) + "a", "m.toml, line 6, column 9: component 1 (P): \"group\" is too long a path: at most 32 "
                                  "names and 1024 bytes"},
      {deepest + "/a", "m.toml, line 6, column 9: component 1 (P): \"group\" is too long a path: at most 32 names and "
                       "1024 bytes"},
      {std::string(GROUP_LENGTH_MAX + 1, 'g'), "m.toml, line 6, column 9: component 1 (P): \"group\" is too long a "
                                               "path: at most 32 names and 1024 bytes"},
      {Repeat("/", 5000), "m.toml, line 6, column 9: component 1 (P): \"group\" is too long a path: at most 32 names "
                          "and 1024 bytes"},
      {"a//b", "m.toml, line 6, column 9: component 1 (P): group \"a//b\" is not a path of names joined by \"/\""},
      {deepest, ""},
      {std::string(GROUP_LENGTH_MAX, 'g'), ""},
  };
  for (const auto& [group, message] : groups) {
    Model model;
    EXPECT_EQ(AllErrorsText(ParseModel(POINT + "group = \"" + group + "\"\n", model)), message) << group.size();
  }
}

// AddressSanitizer reserves terabytes of address space for its shadow: a
// sanitized program cannot start under a limit of the address space.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* ADDRESS_SPACE_LIMIT = "";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr const char* ADDRESS_SPACE_LIMIT = "";
#else
constexpr const char* ADDRESS_SPACE_LIMIT = "ulimit -v 200000 && ";
#endif
#else
constexpr const char* ADDRESS_SPACE_LIMIT = "ulimit -v 200000 && ";
#endif

// The program on a model of one component whose group is 100,000 levels
// deep, in 200 MB of address space (unlimited in a sanitized build): an
// error, status 2.
TEST(ModelFileHostile, TheProgramRefusesAHugeGroupInLittleMemory) {
  TempDir dir("huge-group");
  std::ofstream(dir.path / "group.toml", std::ios::binary) << POINT << "group = \"" << Repeat("wing/", 100000) << "a\"\n";
  int status = 0;
  const std::string out = Capture("cd '" + dir.path.string() + "' && bash -c '" + ADDRESS_SPACE_LIMIT + "exec \"" +
                                      RIGIDSUM_BINARY + "\" group.toml' 2>&1",
                                  status);
  EXPECT_EQ(status, 2) << out;
  EXPECT_EQ(out, "rigidsum: group.toml, line 6, column 9: component 1 (P): \"group\" is too long a path: at most 32 "
                 "names and 1024 bytes\n");
}

// The library's groups, whatever paths its caller gives: each level once,
// in the order of its first component, found by its name under the level
// above, so that a path of some thousands of levels costs its levels and their
// paths, not a hash of each whole path.
TEST(ModelFileHostile, GroupLevelsAreFoundByTheirNamesUnderTheirParents) {
  Component point;
  point.code = 6;
  point.rho = 1;
  std::vector<Component> components;
  for (const char* path : {"a", "a/b", "a//b", "a/", "/a", "/a/b", "b/a", "a/b/c", "", "/"}) {
    point.group = path;
    components.push_back(point);
  }
  components.back().group.clear();  // "" and "/" stand for no group and for a group of one empty name
  components[8].group = "/";
  const Results results = Compute(components);
  std::vector<std::pair<std::string, std::size_t>> got;
  for (const GroupResult& g : results.groups) got.emplace_back(g.path, g.count);
  const std::vector<std::pair<std::string, std::size_t>> want = {
      {"a", 5},  {"a/b", 2}, {"a/", 2}, {"a//b", 1}, {"/a", 2}, {"/a/b", 1}, {"b", 1}, {"b/a", 1}, {"a/b/c", 1},
      {"/", 1}};
  EXPECT_EQ(got, want);
  std::vector<Component> deep(3, point);
  deep[0].group = Repeat("x/", 2000) + "x";
  deep[1].group = Repeat("x/", 1000) + "y";
  deep[2].group.clear();
  const Results d = Compute(deep);
  ASSERT_EQ(d.groups.size(), 2002u);
  EXPECT_EQ(d.groups[999].count, 2u);
  EXPECT_EQ(d.groups[1000].count, 1u);
  EXPECT_EQ(d.groups[2001].path, Repeat("x/", 1000) + "y");
}

// The largest outputs a model can make: 200 components (the most a run
// takes), each of a group as long and as deep as one may be, its first name
// as long as it can be, so that each level's path is near 1 KB. Every file
// rigidsum-view writes, and rigidsum's report, trace and summary, stay
// within 100 times the model's size and 1 MiB.
TEST(ModelFileHostile, OutputsStayWithinAHundredTimesTheModel) {
  TempDir dir("largest-outputs");
  std::string model;
  for (int i = 0; i < 200; ++i) {
    std::string first = std::to_string(1000 + i);
    first += std::string(GROUP_LENGTH_MAX - first.size() - 2 * (GROUP_DEPTH_MAX - 1), 'x');
    model += "[[component]]\nname=\"a\"\nshape=\"point mass\"\np1=[0,0,0]\nweight=1\ngroup=\"" + first +
             Repeat("/a", static_cast<int>(GROUP_DEPTH_MAX) - 1) + "\"\n";
  }
  std::ofstream(dir.path / "m.toml", std::ios::binary) << model;
  const std::uintmax_t bound = 100 * model.size() + (1u << 20);
  int status = 0;
  Capture("cd '" + dir.path.string() + "' && \"" + RIGIDSUM_VIEW_BINARY +
              "\" --json m.json --csv m.csv --svg m.svg --urdf m.urdf --sdf m.sdf --jsbsim m.jsb --per-group m.toml && \"" +
              RIGIDSUM_BINARY + "\" -q --summary m.toml > summary.txt",
          status);
  ASSERT_EQ(status, 0);
  for (const char* file : {"m.json", "m.csv", "m.svg", "m.urdf", "m.sdf", "m.jsb", "summary.txt", "rigidsum.out",
                           "rigidsum.dbg"}) {
    EXPECT_GT(std::filesystem::file_size(dir.path / file), 0u) << file;
    EXPECT_LE(std::filesystem::file_size(dir.path / file), bound) << file;
  }
}

}  // namespace
}  // namespace rigidsum
