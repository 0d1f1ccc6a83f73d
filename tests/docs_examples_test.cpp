// Every example of the programs' output in README.md and docs/*.md is what
// the programs print: each marked example is run in a scratch directory of
// its own and compared whole, byte for byte. One test case per example,
// named after its file and the line of its marker
// (Docs/DocExample.ShowsWhatTheProgramsPrint/input_md_line_120).
//
// The markup is HTML comments, which rendered Markdown does not show, each
// on lines of its own:
//
//   <!-- file NAME -->      before a fenced block: the block is the file NAME
//                           (each line ended by a line feed) for the examples
//                           after it in the same document
//   <!-- file NAME          a hidden file NAME: the lines up to the closing
//   ...lines...             "-->", each ended by a line feed (inside a list
//   -->                     item, without the item's indentation)
//   <!-- sh COMMAND -->     a hidden step of the next example only, run by sh
//                           before it; it must succeed, and what it prints is
//                           not compared
//   <!-- typed LINE -->     a line the user types at the next example's
//                           prompt: the commands' standard input holds it (and
//                           a line end), and the block shows it where it is
//                           typed; without one, standard input is empty
//   <!-- run -->            before a fenced block: a console transcript. A
//                           line beginning "$ " is a command; the lines after
//                           it, up to the next command, are what it prints,
//                           standard output and standard error interleaved as
//                           a terminal shows them (2>&1)
//   <!-- run COMMAND -->    the same, for a block that shows output alone:
//                           COMMAND is the hidden command of the lines before
//                           the block's first "$ " line
//   <!-- in FILE -->        before a fenced block: an excerpt of FILE as the
//                           example's hidden steps leave it (CR LF read as a
//                           line end); a line "..." stands for any number of
//                           lines, and the excerpt may begin and end anywhere
//
// The commands of one block run in one sh, one after the other, in the
// scratch directory, so that "$ echo $?" shows the status of the command
// before it. "rigidsum" and "rigidsum-view" are copies of the built
// programs, found first on PATH, and so are "build/rigidsum" and
// "build/tools/rigidsum-view"; "examples" is a copy of the source tree's
// examples/, which the commands may read and not change. The environment holds PATH,
// HOME and LC_ALL=C alone, the umask is 022, and a block has 60 s. Run as
// root, the commands run as the user nobody, so that permissions refuse
// what they refuse a user; where nobody cannot reach the scratch directory,
// the example is skipped, saying why.
//
// Not run here: examples of the Python module's output (README.md,
// docs/python.md), which python/tests check; the output of the library's
// example program and the library's warning texts (docs/api.md); and the
// report's "Error!  ierr=" line (docs/report.md), which no input file is
// known to bring about within the solver's limit of iterations
// (src/eigen/sym_ql_test.cpp checks that line in a whole run).
// DocsMarkup.EveryExampleOfOutputIsChecked fails for a fenced block, or a
// whole message in backticks, that looks like the programs' output and has
// no marker.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "test_files.h"

namespace fs = std::filesystem;
using rigidsum::LinesOf;

namespace {

const fs::path SOURCE = RIGIDSUM_SOURCE_DIR;

// The documents whose examples are checked, relative to the source tree.
std::vector<std::string> Documents() {
  std::vector<std::string> docs = {"README.md"};
  std::vector<std::string> guides;
  for (const auto& entry : fs::directory_iterator(SOURCE / "docs"))
    if (entry.path().extension() == ".md") guides.push_back("docs/" + entry.path().filename().string());
  std::sort(guides.begin(), guides.end());
  docs.insert(docs.end(), guides.begin(), guides.end());
  return docs;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::string Trimmed(const std::string& s) {
  const std::size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

std::size_t Indent(const std::string& s) {
  const std::size_t n = s.find_first_not_of(' ');
  return n == std::string::npos ? s.size() : n;
}

bool IsFence(const std::string& line) { return StartsWith(Trimmed(line), "```"); }

// A fenced block's lines from `start` (its opening fence), without the
// indentation of the fence (a block inside a list item); `end` is set to
// its closing fence.
std::vector<std::string> BlockAt(const std::vector<std::string>& lines, std::size_t start, std::size_t& end) {
  const std::size_t indent = Indent(lines[start]);
  std::vector<std::string> block;
  for (end = start + 1; end < lines.size() && !IsFence(lines[end]); ++end)
    block.push_back(lines[end].substr(std::min(indent, Indent(lines[end]))));
  return block;
}

// One command of a transcript and what it prints.
struct Command {
  std::string text;
  std::vector<std::string> output;
};

struct Example {
  std::string doc;  // "docs/input.md"
  std::size_t line = 0;
  std::string error;                                  // a fault of the markup itself
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  std::vector<std::string> steps;                     // hidden sh steps
  std::vector<std::string> typed;
  bool excerpt = false;  // <!-- in FILE -->
  std::string file;      // the excerpt's file
  std::vector<std::string> block;
  std::vector<Command> commands;  // <!-- run -->
};

// How a failing case names its example.
void PrintTo(const Example& e, std::ostream* os) { *os << e.doc << ":" << e.line; }

std::string TestName(const Example& e) {
  std::string name = fs::path(e.doc).filename().string() + "_line_" + std::to_string(e.line);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Splits a transcript into its commands; `hidden` is the command of the lines
// before the first "$ " line, if there is one.
std::vector<Command> Transcript(const std::string& hidden, const std::vector<std::string>& block,
                                const std::vector<std::string>& typed, std::string& error) {
  std::vector<Command> commands;
  if (!hidden.empty()) commands.push_back({hidden, {}});
  for (const std::string& line : block) {
    if (StartsWith(line, "$ ")) {
      commands.push_back({line.substr(2), {}});
    } else if (commands.empty()) {
      error = "output before any command: give the command as <!-- run COMMAND -->";
      return commands;
    } else {
      commands.back().output.push_back(line);
    }
  }
  // A typed line shows in the block where it is typed, but no command prints
  // it: each is the first line equal to it after the one before.
  std::size_t c = 0, from = 0;
  for (const std::string& answer : typed) {
    for (; c < commands.size(); ++c, from = 0) {
      std::vector<std::string>& out = commands[c].output;
      const auto at = std::find(out.begin() + from, out.end(), answer);
      if (at == out.end()) continue;
      from = at - out.begin();
      out.erase(at);
      break;
    }
    if (c == commands.size()) error = "the typed line \"" + answer + "\" is not in the block";
  }
  return commands;
}

// Every marked example of one document, in order.
std::vector<Example> ExamplesOf(const std::string& doc) {
  const std::vector<std::string> lines = LinesOf(rigidsum::ReadFile(SOURCE / doc));
  std::vector<Example> examples;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> steps, typed;
  auto define = [&files](const std::string& name, const std::string& content) {
    for (auto& file : files)
      if (file.first == name) {
        file.second = content;
        return;
      }
    files.emplace_back(name, content);
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trimmed(lines[i]);
    if (!StartsWith(line, "<!-- ")) continue;
    Example e;
    e.doc = doc;
    e.line = i + 1;
    const bool closed = line.size() >= 8 && line.compare(line.size() - 3, 3, "-->") == 0;
    const std::string body = Trimmed(line.substr(5, closed ? line.size() - 8 : std::string::npos));
    const std::size_t blank = body.find(' ');
    const std::string word = body.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : Trimmed(body.substr(blank + 1));
    if (word == "file" && !closed) {  // a hidden file
      std::string content;
      std::size_t j = i + 1;
      const std::size_t indent = Indent(lines[i]);  // of a list item
      for (; j < lines.size() && Trimmed(lines[j]) != "-->"; ++j)
        content += lines[j].substr(std::min(indent, Indent(lines[j]))) + "\n";
      define(rest, content);
      i = j;
      continue;
    }
    if (!closed) continue;  // a comment of another kind
    if (word == "sh") {
      steps.push_back(rest);
      continue;
    }
    if (word == "typed") {
      typed.push_back(rest);
      continue;
    }
    if (word != "file" && word != "run" && word != "in") continue;
    std::size_t start = i + 1;
    while (start < lines.size() && Trimmed(lines[start]).empty()) ++start;
    if (start == lines.size() || !IsFence(lines[start])) {
      e.error = "<!-- " + word + " --> is not followed by a fenced block";
      examples.push_back(e);
      continue;
    }
    std::size_t end = start;
    const std::vector<std::string> block = BlockAt(lines, start, end);
    i = end;
    if (word == "file") {
      define(rest, Joined(block));
      continue;
    }
    e.files = files;
    e.steps = std::move(steps);
    e.typed = std::move(typed);
    steps.clear();
    typed.clear();
    e.block = block;
    if (word == "in") {
      e.excerpt = true;
      e.file = rest;
      if (rest.empty()) e.error = "<!-- in --> names no file";
    } else {
      e.commands = Transcript(rest, block, e.typed, e.error);
    }
    examples.push_back(e);
  }
  if (!steps.empty() || !typed.empty()) {
    Example e;
    e.doc = doc;
    e.line = lines.size();
    e.error = "a <!-- sh --> or <!-- typed --> after the last example";
    examples.push_back(e);
  }
  return examples;
}

std::vector<Example> AllExamples() {
  std::vector<Example> all;
  for (const std::string& doc : Documents())
    for (Example& e : ExamplesOf(doc)) all.push_back(std::move(e));
  return all;
}

// The scratch directory: work/ is the working directory of the commands,
// bin/ holds copies of the programs for PATH (and work/build/ links to
// them), examples/ a copy of the source tree's examples/ (work/examples
// links to it). Copies, so that the user nobody reaches them wherever the
// build and the source tree are (a clone in a private directory).
struct Scratch {
  rigidsum::TempDir dir;
  fs::path work, bin, input;
  explicit Scratch(const std::string& name)
      : dir("docs-" + name), work(dir.path / "work"), bin(dir.path / "bin"), input(dir.path / "stdin") {
    fs::create_directories(work / "build" / "tools");
    fs::create_directories(bin);
    fs::copy_file(RIGIDSUM_BINARY, bin / "rigidsum");
    fs::copy_file(RIGIDSUM_VIEW_BINARY, bin / "rigidsum-view");
    fs::create_symlink("../../bin/rigidsum", work / "build" / "rigidsum");
    fs::create_symlink("../../../bin/rigidsum-view", work / "build" / "tools" / "rigidsum-view");
    fs::copy(SOURCE / "examples", dir.path / "examples", fs::copy_options::recursive);
    fs::create_directory_symlink("../examples", work / "examples");
  }
  ~Scratch() {  // an example may leave a directory it cannot be removed from
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(dir.path, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
      if (it->is_directory(ignored) && !it->is_symlink(ignored))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  // Hands work/ to the user the commands run as.
  void HandOver() const {
    if (::geteuid() != 0) return;
    ::lchown(work.c_str(), 65534, 65534);
    for (const auto& entry : fs::recursive_directory_iterator(work))
      ::lchown(entry.path().c_str(), 65534, 65534);
  }

  // Why the user the commands run as cannot run the programs or write into
  // work/ (a scratch directory below a private one: TMPDIR in a directory
  // of mode 0700), or "" when it can and when the commands run as this user.
  std::string Unreachable() const {
    if (::geteuid() != 0) return "";
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      const fs::path programs[] = {bin / "rigidsum", bin / "rigidsum-view"};
      for (const fs::path& program : programs)
        if (::access(program.c_str(), X_OK) != 0) ::_exit(1);
      ::_exit(::access(work.c_str(), W_OK | X_OK) == 0 && ::access((work / "examples").c_str(), R_OK | X_OK) == 0 ? 0 : 1);
    }
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(raw) && WEXITSTATUS(raw) == 0) return "";
    if (WIFEXITED(raw) && WEXITSTATUS(raw) == 2) return "this process cannot become the user nobody (uid 65534)";
    return "run as root, the commands run as the user nobody (uid 65534), who cannot reach the scratch directory " +
           dir.path.string() + " (a directory above it is private: set TMPDIR to a directory every user can enter)";
  }

  // Runs `script` with sh in work/, standard output and standard error into
  // one pipe; returns what it printed, and its exit status in `status`.
  std::string Run(const std::string& script, int& status) const {
    const std::string path = "PATH=" + bin.string() + ":/usr/local/bin:/usr/bin:/bin";
    const std::string home = "HOME=" + work.string();
    const char* env[] = {path.c_str(), home.c_str(), "LC_ALL=C", nullptr};
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
      status = -1;
      return std::string("pipe: ") + std::strerror(errno);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int in = ::open(input.c_str(), O_RDONLY);
      if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(pipe_fds[1], 1) < 0 || ::dup2(pipe_fds[1], 2) < 0) ::_exit(125);
      ::close(in);
      ::close(pipe_fds[0]);
      ::close(pipe_fds[1]);
      ::umask(022);
      if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(125);
      if (::chdir(work.c_str()) != 0) ::_exit(125);
      ::execle("/bin/sh", "sh", "-c", "exec timeout 60 /bin/sh -c \"$0\"", script.c_str(), nullptr, env);
      ::_exit(127);
    }
    ::close(pipe_fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) != 0;) {
      if (n > 0) out.append(buffer, n);
      else if (errno != EINTR) break;
    }
    ::close(pipe_fds[0]);
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {}
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
  }
};

// Whether `excerpt` is in `lines`: its pieces between "..." lines, in
// order, each a run of consecutive lines. Returns "" when it is, else the
// first piece that is not.
std::string MissingPiece(const std::vector<std::string>& excerpt, const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> pieces(1);
  for (const std::string& line : excerpt) {
    if (Trimmed(line) == "...") pieces.emplace_back();
    else pieces.back().push_back(line);
  }
  auto from = lines.begin();
  for (const auto& piece : pieces) {
    if (piece.empty()) continue;
    const auto at = std::search(from, lines.end(), piece.begin(), piece.end());
    if (at == lines.end()) return Joined(piece);
    from = at + piece.size();
  }
  return "";
}

// Separates the output of one command of a transcript from the next.
const char SEPARATOR[] = "\036doc-example-command\036";

class DocExample : public testing::TestWithParam<Example> {};

TEST_P(DocExample, ShowsWhatTheProgramsPrint) {
  const Example& e = GetParam();
  SCOPED_TRACE(e.doc + ":" + std::to_string(e.line));
  ASSERT_TRUE(e.error.empty()) << e.error;
  const Scratch scratch(TestName(e));
  for (const auto& [name, content] : e.files) {
    fs::create_directories((scratch.work / name).parent_path());
    std::ofstream(scratch.work / name, std::ios::binary) << content;
  }
  std::string typed;
  for (const std::string& line : e.typed) typed += line + "\n";
  std::ofstream(scratch.input, std::ios::binary) << typed;
  scratch.HandOver();
  if (const std::string why = scratch.Unreachable(); !why.empty()) GTEST_SKIP() << why;
  for (const std::string& step : e.steps) {
    int status = 0;
    const std::string out = scratch.Run(step, status);
    ASSERT_EQ(status, 0) << "the hidden step " << step << " failed:\n" << out;
  }

  if (e.excerpt) {
    const fs::path file = scratch.work / e.file;
    ASSERT_TRUE(fs::is_regular_file(file)) << e.file << " was not written";
    const std::string missing = MissingPiece(e.block, LinesOf(rigidsum::ReadFile(file)));
    EXPECT_TRUE(missing.empty()) << e.file << " holds no lines\n" << missing << "in the order of the excerpt";
    return;
  }

  std::string script;
  for (const Command& c : e.commands) script += std::string("printf '") + SEPARATOR + "'\n" + c.text + "\n";
  int status = 0;
  const std::string out = scratch.Run(script, status);
  std::vector<std::string> printed;
  for (std::size_t at = out.find(SEPARATOR); at != std::string::npos;) {
    const std::size_t begin = at + sizeof SEPARATOR - 1;
    at = out.find(SEPARATOR, begin);
    printed.push_back(out.substr(begin, at == std::string::npos ? std::string::npos : at - begin));
  }
  ASSERT_EQ(printed.size(), e.commands.size()) << "the transcript did not run through:\n" << out;
  for (std::size_t k = 0; k < e.commands.size(); ++k) {
    const std::string want = Joined(e.commands[k].output);
    EXPECT_TRUE(want == printed[k]) << "$ " << e.commands[k].text << "\n"
                                    << rigidsum::FirstDifference(want, printed[k]) << "\nit printed:\n"
                                    << printed[k];
  }
}

INSTANTIATE_TEST_SUITE_P(Docs, DocExample, testing::ValuesIn(AllExamples()),
                         [](const testing::TestParamInfo<Example>& info) { return TestName(info.param); });

// Text that only the programs print: a console transcript, a message or a
// warning line, the count line, the closing line, the floating-point note.
bool LooksLikeOutput(const std::string& line) {
  if (StartsWith(line, "$ ")) return !StartsWith(line, "$ PYTHONPATH=") && !StartsWith(line, "$ python3");
  for (const char* start : {"rigidsum: ", "rigidsum-view: ", "Note: The following floating-point", " Normal stop."})
    if (StartsWith(line, start)) return true;
  return line.find("objects read from input file") != std::string::npos;
}

// The documents' examples of output that no marker checks: fenced blocks that
// look like output, and whole messages in backticks (`rigidsum: cannot ...`,
// not a prefix such as `rigidsum: warning: `).
TEST(DocsMarkup, EveryExampleOfOutputIsChecked) {
  std::vector<std::string> unchecked;
  for (const std::string& doc : Documents()) {
    const std::vector<std::string> lines = LinesOf(rigidsum::ReadFile(SOURCE / doc));
    std::string prose;  // the text outside fenced blocks, lines joined by blanks
    std::vector<std::size_t> line_of;
    std::string marker;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string line = Trimmed(lines[i]);
      if (StartsWith(line, "<!-- ")) {
        if (line.size() < 8 || line.compare(line.size() - 3, 3, "-->") != 0)  // a hidden file
          while (i + 1 < lines.size() && Trimmed(lines[i]) != "-->") ++i;
        marker = line;
        continue;
      }
      if (IsFence(lines[i])) {
        std::size_t end = i;
        const std::vector<std::string> block = BlockAt(lines, i, end);
        const bool marked = StartsWith(marker, "<!-- run") || StartsWith(marker, "<!-- in ");
        if (!marked && std::any_of(block.begin(), block.end(), LooksLikeOutput))
          unchecked.push_back(doc + ":" + std::to_string(i + 1) + ": a fenced block");
        marker.clear();
        i = end;
        continue;
      }
      if (!line.empty()) marker.clear();
      for (char c : lines[i] + " ") {
        prose += c;
        line_of.push_back(i + 1);
      }
    }
    for (std::size_t open = prose.find('`'); open != std::string::npos; open = prose.find('`', open + 1)) {
      const std::size_t close = prose.find('`', open + 1);
      if (close == std::string::npos) break;
      const std::string span = prose.substr(open + 1, close - open - 1);
      const bool whole = !span.empty() && span.back() != ' ';  // not a prefix such as "rigidsum: warning: "
      if ((StartsWith(span, "rigidsum: ") || StartsWith(span, "rigidsum-view: ")) && whole)
        unchecked.push_back(doc + ":" + std::to_string(line_of[open]) + ": `" + span + "`");
      open = close;
    }
  }
  EXPECT_TRUE(unchecked.empty()) << "examples of output without a marker (see docs_examples_test.cpp):\n"
                                 << Joined(unchecked);
}

}  // namespace
