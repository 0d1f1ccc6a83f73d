// The command line of the real rigidsum-view binary: what it prints, its
// exit status and the files it leaves, for the ordinary runs and for every
// error (one line on standard error and status 2, and nothing written).
#include "view_cli.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "view_test_support.h"

namespace rigidsum_view {
namespace {

using namespace testing_support;

// Runs the built program through a shell once for each row of a table and compares everything it
// leaves behind. Each row gets a new directory with the same input files, then its command line,
// with both output streams sent to files. The exit status, the two streams, the directory listing
// and the input's own bytes are then checked. TUBE is the smallest input used and also the
// building block for the files that test the component limit.
constexpr const char* TUBE = "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";

// One command line and its expected results. `what` labels failures and also picks out the one row
// that writes into sub. `args` goes to the shell as it stands, so blanks separate arguments.
struct Case {
  const char* what;
  std::string args;
  int status;
  std::string out;  // what standard output begins with
  std::string err;  // the whole of standard error
  std::set<std::string> files;  // the working directory afterwards
};

// Bare names of the entries directly in `dir`; those inside sub are not listed. A set makes the
// comparison independent of the order in which the file system returns them.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

TEST(ViewCliTest, StatusOutputAndFilesOfEachCommandLine) {
  // What the loop below puts in the directory before each run. Rows that should write nothing
  // there expect exactly this set, so a stray or half-made file fails them.
  const std::set<std::string> start = {"in.inp", "big.inp", "max.inp", "fifo.inp", "sub"};
  const Case CASES[] = {
      {"help", "--help", 0, "Usage: rigidsum-view [--svg FILE] [--json FILE] [--csv FILE] [--urdf FILE]\n", "",
       start},
      {"JSON on standard output", "--json - in.inp", 0, "{\n  \"program\": \"rigidsum-view ", "", start},
      {"CSV on standard output, the drawing in a file", "--csv=- --svg in.svg in.inp", 0, "number,name,code,", "",
       {"in.inp", "big.inp", "max.inp", "fifo.inp", "sub", "in.svg"}},
      {"strict, no warning", "--strict --json - in.inp", 0, "{", "", start},
      {"strict, a warning", "--json=- --strict sub/warn.inp", 1, "{",
       "rigidsum-view: warning: sub/warn.inp, line 2: item 8, \"441\", is more than the 7 values the code line "
       "needs and is ignored (a decimal comma reads as two values)\n", start},
      {"a warning without --strict", "--json=- sub/warn.inp", 0, "{",
       "rigidsum-view: warning: sub/warn.inp, line 2: item 8, \"441\", is more than the 7 values the code line "
       "needs and is ignored (a decimal comma reads as two values)\n", start},
      {"value for --strict", "--strict=yes in.inp", 2, "", "rigidsum-view: option --strict takes no value\n", start},
      {"help before an error", "-h --nonsense", 0, "Usage: ", "", start},
      {"version", "--version", 0, "rigidsum-view 2.0.0\n", "", start},
      {"default drawing name", "in.inp", 0, "", "", {"in.inp", "big.inp", "max.inp", "fifo.inp", "sub", "in.svg"}},
      {"the .inp fallback", "in", 0, "", "", {"in.inp", "big.inp", "max.inp", "fifo.inp", "sub", "in.svg"}},
      {"drawing of an input elsewhere lands here", "sub/../in.inp --json=sub/x.json", 0, "", "", start},
      {"a file name after --", "--svg out.svg -- in.inp", 0, "", "",
       {"in.inp", "big.inp", "max.inp", "fifo.inp", "sub", "out.svg"}},
      {"as many components as the limit", "--csv max.csv max.inp", 0, "", "",
       {"in.inp", "big.inp", "max.inp", "fifo.inp", "sub", "max.csv"}},
      {"no input", "", 2, "", "rigidsum-view: no input file given (see rigidsum-view --help)\n", start},
      {"two inputs", "in.inp big.inp", 2, "", "rigidsum-view: more than one input file: in.inp and big.inp\n", start},
      {"unknown option", "--frobnicate in.inp", 2, "",
       "rigidsum-view: unknown option --frobnicate (see rigidsum-view --help)\n", start},
      {"option without its file", "in.inp --svg", 2, "", "rigidsum-view: option --svg needs a file name\n", start},
      {"URDF on standard output", "--urdf - in.inp", 0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "", start},
      {"JSBSim without its file", "in.inp --jsbsim", 2, "", "rigidsum-view: option --jsbsim needs a file name\n",
       start},
      {"SDF and JSBSim into one file", "--sdf=m.xml --jsbsim m.xml in.inp", 2, "",
       "rigidsum-view: --sdf and --jsbsim name the same file m.xml\n", start},
      {"option with an empty file", "--csv= in.inp", 2, "", "rigidsum-view: option --csv needs a file name\n", start},
      {"value for --version", "--version=2", 2, "", "rigidsum-view: option --version takes no value\n", start},
      {"missing input", "missing.inp", 2, "",
       "rigidsum-view: cannot open missing.inp: No such file or directory\n", start},
      {"directory as input", "sub", 2, "", "rigidsum-view: cannot open sub: Is a directory\n", start},
      // Only a regular file will do, as for rigidsum: a FIFO is refused at
      // once rather than waited on.
      {"FIFO as input", "fifo.inp", 2, "", "rigidsum-view: cannot open fifo.inp: not a regular file\n", start},
      {"device as input", "/dev/null", 2, "", "rigidsum-view: cannot open /dev/null: not a regular file\n", start},
      {"too many components", "--json out.json big.inp", 2, "",
       "rigidsum-view: big.inp: 201 complete components, more than the limit of 200\n", start},
      {"output over the input", "--json in.inp in.inp", 2, "",
       "rigidsum-view: in.inp is the input file: not overwriting it\n", start},
      {"output over the input by another name", "sub/../in.inp --svg ./in.inp", 2, "",
       "rigidsum-view: ./in.inp is the input file: not overwriting it\n", start},
      {"two outputs into one file", "--svg a.out --csv a.out in.inp", 2, "",
       "rigidsum-view: --svg and --csv name the same file a.out\n", start},
      {"output that cannot be created", "--svg nowhere/x.svg in.inp", 2, "",
       "rigidsum-view: cannot create nowhere/x.svg: No such file or directory\n", start},
  };
  for (const Case& c : CASES) {
    // A new directory for each row, so that a drawing left by one run cannot satisfy or spoil the
    // next.
    TempDir dir("cli");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(dir.path / "in.inp") << TUBE;
    std::ofstream big(dir.path / "big.inp");
    // One component more than the limit of 200; max.inp below holds exactly 200, so the two
    // together pin the boundary.
    for (int i = 0; i < 201; ++i) big << TUBE;
    // Closed by hand: the named stream would otherwise live to the end of the loop body and might
    // still hold text when the program runs.
    big.close();
    std::ofstream max(dir.path / "max.inp");
    for (int i = 0; i < 200; ++i) max << TUBE;
    max.close();
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait forever.
    // ASSERT stops the test if it cannot be made, as its row and the listings depend on it.
    ASSERT_EQ(::mkfifo((dir.path / "fifo.inp").c_str(), 0600), 0);
    fs::create_directory(dir.path / "sub");
    // The decimal comma splits "0,441" into 0 and 441. The line then holds eight items where seven
    // are needed, and 441 is the eighth that the warning names.
    std::ofstream(dir.path / "sub" / "warn.inp") << "Battery\n1 0.5 0 0 0 0 0,441\n10 0 0 0 0 0 0 0 0\n";
    // Beside the directory and not in it, so that the captured streams do not show up in the
    // listing.
    const fs::path out_file = dir.path.string() + ".out", err_file = dir.path.string() + ".err";
    // The timeout turns a hang, such as waiting on the FIFO, into a failed row. The binary's path
    // is a string literal joined in by the preprocessor macro; the quotes keep blanks in the paths
    // from splitting them.
    const int status = RunIn(dir.path, "timeout 60 '" RIGIDSUM_VIEW_BINARY "' " + c.args + " > '" +
                                           out_file.string() + "' 2> '" + err_file.string() + "'");
    const std::string out = ReadFile(out_file);
    const std::string err = ReadFile(err_file);
    EXPECT_EQ(status, c.status) << c.what;
    // Only the beginning is compared, so a row need not spell out a whole JSON or CSV text.
    EXPECT_EQ(out.substr(0, c.out.size()), c.out) << c.what;
    // An empty beginning matches any output, so rows that expect silence need this check of their
    // own.
    if (c.out.empty()) {
      EXPECT_EQ(out, "") << c.what;
    }
    EXPECT_EQ(err, c.err) << c.what;
    std::set<std::string> files = Listing(dir.path);
    // Compared as std::string, because == on two char pointers would compare addresses.
    if (c.what == std::string("drawing of an input elsewhere lands here")) {
      EXPECT_TRUE(fs::is_regular_file(dir.path / "sub" / "x.json")) << c.what;
    }
    // warn.inp is there for every row; x.json makes it two for the row that writes into sub.
    EXPECT_EQ(Listing(dir.path / "sub").size(), c.what == std::string("drawing of an input elsewhere lands here") ? 2u : 1u)
        << c.what;
    EXPECT_EQ(files, c.files) << c.what;
    // Matters most for the rows that name the input as an output: besides refusing, the program
    // must not have emptied the file.
    EXPECT_EQ(ReadFile(dir.path / "in.inp"), TUBE) << c.what << ": the input changed";
    // These lie outside the temporary directory, so they are removed separately.
    fs::remove(out_file);
    fs::remove(err_file);
  }
}

}  // namespace
}  // namespace rigidsum_view
