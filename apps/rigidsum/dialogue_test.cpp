// The console dialogue in a scratch directory: which file a typed answer
// opens, when the retry message comes and the line on the error stream that
// says why, how the dialogue ends, and the whole console transcript of each
// case.
#include "dialogue.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rigidsum/reading.h"
#include "test_files.h"

namespace rigidsum {
namespace {

namespace fs = std::filesystem;

const std::string BANNER = " Rigidsum of a rigid structure\n Version 1.5 (10 February 2009)\n";
const std::string PROMPT = " Enter the name of the input file: \n";
const std::string RETRY = " Unable to open this file. Try again.\n";

class DialogueTest : public testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("rigidsum-dialogue-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }

  // A file whose content is its own name, so the test can tell which opened.
  static void MakeFile(const std::string& name) { std::ofstream(name, std::ios::binary) << name; }

  fs::path home_, dir_;
};

struct DialogueCase {
  const char* what;
  std::vector<std::string> files;
  std::vector<std::string> dirs;
  std::string answers;
  DialogueEnd end;
  std::string opened;  // the name of the file it opened (INPUT_OPENED only)
  int retries;         // retry messages before the end
  std::string errors = "";  // the error stream (one line for each retry)
  std::string link = "";    // a hard link "data" to this file is made first
};

const std::string NOPE = "rigidsum: cannot open nope or nope.inp: No such file or directory\n";

TEST_F(DialogueTest, OpensTheTypedFileOrEnds) {
  const std::string n80(80, 'n');
  const DialogueCase cases[] = {
      {"blank answer", {"data"}, {}, "    \n", BLANK_NAME, "", 0},
      {"empty answer ended by CR LF", {"data"}, {}, "\r\n", BLANK_NAME, "", 0},
      {"end of input at the first prompt", {"data"}, {}, "", CONSOLE_ENDED, "", 0},
      {"name as typed", {"data"}, {}, "data\n", INPUT_OPENED, "data", 0},
      {"only the .inp file exists", {"data.inp"}, {}, "data\n", INPUT_OPENED, "data.inp", 0},
      {"both exist: the name as typed wins", {"data", "data.inp"}, {}, "data\n", INPUT_OPENED, "data", 0},
      {"a typed .inp is not doubled", {"data.inp"}, {}, "data.inp\n", INPUT_OPENED, "data.inp", 0},
      {"trailing blanks are dropped", {"data"}, {}, "data   \n", INPUT_OPENED, "data", 0},
      {"leading blanks are part of the name", {"data"}, {}, " data\n\n", BLANK_NAME, "", 1,
       "rigidsum: cannot open  data or  data.inp: No such file or directory\n"},
      {"missing file, then a blank answer", {"data"}, {}, "nope\n\n", BLANK_NAME, "", 1, NOPE},
      {"missing files, then the end of input", {}, {}, "nope\nnope2\n", CONSOLE_ENDED, "", 2,
       NOPE + "rigidsum: cannot open nope2 or nope2.inp: No such file or directory\n"},
      {"missing file, then a good one", {"data"}, {}, "nope\ndata\n", INPUT_OPENED, "data", 1, NOPE},
      {"a directory cannot be opened as a file", {}, {"sub"}, "sub\n \n", BLANK_NAME, "", 1,
       "rigidsum: cannot open sub: Is a directory; nor sub.inp: No such file or directory\n"},
      {"a directory, but its .inp file opens", {"sub.inp"}, {"sub"}, "sub\n", INPUT_OPENED, "sub.inp", 0},
      {"a NUL byte names no file", {"data"}, {}, std::string("da\0ta\n\n", 7), BLANK_NAME, "", 1,
       std::string("rigidsum: cannot open da\0ta or da\0ta.inp: No such file or directory\n", 68)},
      {"the report as the input", {"rigidsum.out"}, {}, "rigidsum.out\n\n", BLANK_NAME, "", 1,
       "rigidsum: rigidsum.out is the report rigidsum.out, which the run would empty before reading it\n"},
      {"the trace, as data.inp", {"rigidsum.dbg"}, {}, "data\n\n", BLANK_NAME, "", 1, "", "rigidsum.dbg"},
      // Answers end like input lines: CR LF, a lone CR, or no ending at all.
      {"answers ended by CR LF", {"data"}, {}, "nope\r\ndata\r\n", INPUT_OPENED, "data", 1, NOPE},
      {"answers ended by a lone CR", {"data"}, {}, "nope\rdata\r", INPUT_OPENED, "data", 1, NOPE},
      {"last answer without a line end", {"data"}, {}, "nope\rdata", INPUT_OPENED, "data", 1, NOPE},
      {"blank last answer without a line end", {"data"}, {}, "nope\n   ", BLANK_NAME, "", 1, NOPE},
      // 80 significant characters, and the .inp fallback gives 84.
      {"80-character name", {n80}, {}, n80 + "\n", INPUT_OPENED, n80, 0},
      {"80-character name with .inp", {n80 + ".inp"}, {}, n80 + "\n", INPUT_OPENED, n80 + ".inp", 0},
      {"only the first 80 characters count", {n80 + ".inp"}, {}, n80 + "xyz\n", INPUT_OPENED, n80 + ".inp", 0},
      {"a cut name that does not open says so", {}, {}, n80 + "xyz\n\n", BLANK_NAME, "", 1,
       "rigidsum: cannot open " + n80 + " or " + n80 +
           ".inp: No such file or directory (the name was cut at 80 characters)\n"},
  };
  for (const DialogueCase& c : cases) {
    for (const std::string& f : c.files) MakeFile(f);
    for (const std::string& d : c.dirs) fs::create_directory(d);
    if (!c.link.empty()) fs::create_hard_link(c.link, "data");

    std::FILE* answers = FileWith(c.answers);
    LineReader keyboard{answers};
    std::string transcript, errors;
    OutFile console, error_stream;
    AttachMemory(console, "standard output", &transcript, false);
    AttachMemory(error_stream, "standard error", &errors, false);
    InputFile input;
    std::string input_name;

    EXPECT_EQ(AskForInputFile({keyboard, console, error_stream, ""}, input, input_name), c.end) << c.what;
    std::string want = BANNER;
    for (int i = 0; i < c.retries; ++i) want += PROMPT + RETRY;
    want += PROMPT;
    EXPECT_EQ(transcript, want) << c.what;
    if (c.link.empty()) {
      EXPECT_EQ(errors, c.errors) << c.what;
    }
    if (c.end == INPUT_OPENED) {
      EXPECT_EQ(input_name, c.opened) << c.what;
      ASSERT_TRUE(input.state) << c.what;
      EXPECT_TRUE(SameFile(input, c.opened)) << c.what;
      // Its one line is its name, as a line is read: its first 80 characters.
      Reading content;
      ReadOptions keep;
      keep.keep_lines = true;
      ScanInput(input, content, keep);
      EXPECT_EQ(content.lines, c.opened.substr(0, LINE_WIDTH) + "\n") << c.what;
    }
    std::fclose(answers);
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
  }
}

// Standard input that cannot be read is not mistaken for its end.
TEST_F(DialogueTest, UnreadableConsoleInput) {
  std::FILE* answers = std::fopen(".", "rb");
  ASSERT_NE(answers, nullptr);
  LineReader keyboard{answers};
  std::string transcript, errors;
  OutFile console, error_stream;
  AttachMemory(console, "standard output", &transcript, false);
  AttachMemory(error_stream, "standard error", &errors, false);
  InputFile input;
  std::string input_name;
  EXPECT_EQ(AskForInputFile({keyboard, console, error_stream, ""}, input, input_name), CONSOLE_UNREADABLE);
  EXPECT_FALSE(input.state) << "no input is open";
  EXPECT_NE(keyboard.error, 0);
  EXPECT_EQ(transcript, BANNER + PROMPT);
  std::fclose(answers);
}

}  // namespace
}  // namespace rigidsum
