// The pair of files on disk: the names a run refuses to follow or to write
// (another user's link, another user's hard-linked file, a FIFO with no
// reader), each leaving the earlier files and no temporary; the earlier
// trace put back when the report cannot be renamed; the temporaries of
// killed runs removed at the next commit; and a table of misuses of
// ReportFiles and InputFile, each answered with its error.
#include "rigidsum/report.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "case_runner.h"
#include "rigidsum/describe.h"
#include "rigidsum/model.h"
#include "test_files.h"

namespace rigidsum {
namespace {

namespace fs = std::filesystem;

constexpr uid_t NOBODY = 65534;

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The names below `dir`, links as they are (not followed), directories left out.
std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_symlink() || !entry.is_directory()) names.insert(entry.path().lexically_relative(dir).string());
  return names;
}

// A whole run of one point mass into `directory`.
FileFailure RunInto(const std::string& directory) {
  ReportFiles files;
  if (FileFailure f = CreateReportFiles(files, directory); f.error) return f;
  WriteCount(files, 0);
  WriteResults(files, {}, Results{});
  return CommitReportFiles(files);
}

// The names the rules refuse, as root (who can make files of another user);
// each leaves the earlier pair and nothing else, and says why.
struct RefusedCase {
  const char* what;
  std::function<void(const fs::path&)> setup;  // in the run's directory
  const char* directory;                       // below it, as the run names it
  FileFailure::Cause cause;
  const char* text;  // FileFailureText, the directory's path left out
};

TEST(ReportFilesTest, NamesTheRulesRefuseWriteNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  const RefusedCase cases[] = {
      {"another user's link as the trace, in root's directory",
       [](const fs::path& d) {
         fs::remove(d / "out/rigidsum.dbg");
         fs::create_symlink("/dev/null", d / "out/rigidsum.dbg");
         ASSERT_EQ(::lchown((d / "out/rigidsum.dbg").c_str(), NOBODY, NOBODY), 0);
       },
       "out", FileFailure::UntrustedLink,
       "out/rigidsum.dbg is a symbolic link that belongs neither to you nor to the owner of its directory; it "
       "is not followed"},
      {"another user's link as the -o directory",
       [](const fs::path& d) {
         fs::create_directories(d / "real");
         fs::create_directory_symlink("real", d / "link");
         ASSERT_EQ(::lchown((d / "link").c_str(), NOBODY, NOBODY), 0);
       },
       "link", FileFailure::UntrustedLink,
       "link is a symbolic link that belongs neither to you nor to the owner of its directory; it is not followed"},
      {"another user's file with a second name",
       [](const fs::path& d) {
         fs::create_hard_link(d / "out/rigidsum.out", d / "out/second-name");
         ASSERT_EQ(::chown((d / "out/rigidsum.out").c_str(), NOBODY, NOBODY), 0);
       },
       "out", FileFailure::OthersHardLinks,
       "out/rigidsum.out has other hard links and belongs to another user; it is not written"},
      {"a FIFO with no reader as the trace",
       [](const fs::path& d) {
         fs::remove(d / "out/rigidsum.dbg");
         ASSERT_EQ(::mkfifo((d / "out/rigidsum.dbg").c_str(), 0644), 0);
       },
       "out", FileFailure::FifoWithoutReader, "out/rigidsum.dbg is a FIFO with no reader"},
  };
  for (const RefusedCase& c : cases) {
    const TempDir dir("refused");
    fs::create_directories(dir.path / "out");
    Write(dir.path / "out/rigidsum.out", "earlier report");
    Write(dir.path / "out/rigidsum.dbg", "earlier trace");
    c.setup(dir.path);
    const std::set<std::string> before = Entries(dir.path);
    const FileFailure f = RunInto((dir.path / c.directory).string());
    EXPECT_EQ(f.cause, c.cause) << c.what;
    EXPECT_TRUE(f.error) << c.what;
    std::string text = FileFailureText(f);
    const std::string prefix = dir.path.string() + "/";
    for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(ReadFile(dir.path / "out/rigidsum.out"), "earlier report") << c.what;
    EXPECT_EQ(Entries(dir.path), before) << c.what << ": nothing made, nothing removed";
  }
}

// Links the rules follow: the user's own, and one of the directory's owner.
TEST(ReportFilesTest, TheUsersOwnLinksAndTheDirectoryOwnersAreFollowed) {
  const TempDir dir("followed");
  fs::create_symlink("/dev/null", dir.path / "rigidsum.dbg");
  EXPECT_FALSE(RunInto(dir.path.string()).error);
  EXPECT_TRUE(fs::is_symlink(dir.path / "rigidsum.dbg"));
  EXPECT_EQ(Entries(dir.path), (std::set<std::string>{"rigidsum.dbg", "rigidsum.out"}));
  if (::geteuid() != 0) return;
  // In a directory of nobody's, nobody's link is followed by root too.
  const fs::path theirs = dir.path / "theirs";
  fs::create_directories(theirs);
  fs::create_symlink("/dev/null", theirs / "rigidsum.out");
  ASSERT_EQ(::lchown((theirs / "rigidsum.out").c_str(), NOBODY, NOBODY), 0);
  ASSERT_EQ(::chown(theirs.c_str(), NOBODY, NOBODY), 0);
  EXPECT_FALSE(RunInto(theirs.string()).error);
}

// The report cannot be renamed (a directory stands in its place by the
// commit): the earlier trace is put back, or the new one removed where there
// was none; the earlier pair stays as it was.
TEST(ReportFilesTest, AFailedReportRenamePutsTheEarlierTraceBack) {
  for (const bool earlier_trace : {true, false}) {
    const TempDir dir("put-back");
    if (earlier_trace) Write(dir.path / "rigidsum.dbg", "earlier trace");
    ReportFiles files;
    ASSERT_FALSE(CreateReportFiles(files, dir.path.string()).error);
    WriteCount(files, 0);
    fs::create_directories(dir.path / "rigidsum.out");
    Write(dir.path / "rigidsum.out/inside", "");
    const FileFailure f = CommitReportFiles(files);
    EXPECT_EQ(f.step, FileFailure::Replace);
    EXPECT_EQ(f.file, (dir.path / "rigidsum.out").string());
    EXPECT_FALSE(f.trace_is_new);
    if (earlier_trace) {
      EXPECT_EQ(ReadFile(dir.path / "rigidsum.dbg"), "earlier trace");
      EXPECT_EQ(Entries(dir.path), (std::set<std::string>{"rigidsum.dbg", "rigidsum.out/inside"}));
    } else {
      EXPECT_EQ(Entries(dir.path), (std::set<std::string>{"rigidsum.out/inside"}));
    }
  }
}

// A temporary whose lock can be taken is a killed run's, and the next commit
// removes it; a locked one is a live run's, and stays. Other hidden names stay.
TEST(ReportFilesTest, ACommitRemovesTheTemporariesOfKilledRuns) {
  const TempDir dir("stale");
  for (const char* name : {".rigidsum.out.AbC123", ".rigidsum.dbg.xyz789", ".rigidsum.out.live00",
                           ".rigidsum.out.toolong1", ".other"})
    Write(dir.path / name, "left");
  const int live = ::open((dir.path / ".rigidsum.out.live00").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  EXPECT_FALSE(RunInto(dir.path.string()).error);
  ::close(live);
  EXPECT_EQ(Entries(dir.path), (std::set<std::string>{".other", ".rigidsum.out.live00", ".rigidsum.out.toolong1",
                                                         "rigidsum.dbg", "rigidsum.out"}));
}

// The descriptors this process has open.
int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Each misuse, and the answer it gets.
TEST(ReportFilesTest, EveryMisuseGetsItsError) {
  const TempDir dir("misuse");
  const std::string d = dir.path.string();
  const auto not_created = [](const FileFailure& f) {
    return f.cause == FileFailure::NotCreated && f.error == std::error_code(EBADF, std::system_category());
  };
  struct Misuse {
    const char* what;
    std::function<bool()> answered;  // true when the misuse got its error
  };
  const Misuse misuses[] = {
      {"commit of files never created", [&] { ReportFiles f; return not_created(CommitReportFiles(f)); }},
      {"flush of files never created", [&] { ReportFiles f; return not_created(FlushReportFiles(f)); }},
      {"writes to files never created", [&] {
         ReportFiles f;
         WriteCount(f, 3);
         WriteResults(f, {}, Results{});
         return f.echo == nullptr && f.trace == nullptr;
       }},
      {"commit after a failed creation", [&] {
         ReportFiles f;
         if (!CreateReportFiles(f, d + "/missing").error) return false;
         return not_created(CommitReportFiles(f)) && Entries(dir.path).empty();
       }},
      {"commit of moved-from files", [&] {
         ReportFiles f;
         if (CreateReportFiles(f, d).error) return false;
         ReportFiles g(std::move(f));
         const bool answered = not_created(CommitReportFiles(f)) && not_created(FlushReportFiles(f));
         return answered && f.echo == nullptr && !CommitReportFiles(g).error;
       }},
      {"a second commit", [&] {
         ReportFiles f;
         if (CreateReportFiles(f, d).error || CommitReportFiles(f).error) return false;
         return not_created(CommitReportFiles(f));
       }},
      {"creation twice, then assignment over live files", [&] {
         const int before = OpenDescriptors();
         ReportFiles f, g;
         if (CreateReportFiles(f, d).error || CreateReportFiles(f, d).error) return false;
         if (CreateReportFiles(g, d).error) return false;
         f = std::move(g);
         int hidden = 0;
         for (const std::string& name : Entries(dir.path)) hidden += name[0] == '.';
         // One pair's temporaries and its four descriptors (two files, two directories).
         return hidden == 2 && OpenDescriptors() == before + 4;
       }},
  };
  for (const Misuse& m : misuses) {
    EXPECT_TRUE(m.answered()) << m.what;
    for (const std::string& name : Entries(dir.path))
      EXPECT_NE(name[0], '.') << m.what << ": " << name << " was left";
  }
}

TEST(InputFileTest, EveryMisuseGetsItsError) {
  const TempDir dir("input-misuse");
  const std::string path = (dir.path / "in.inp").string();
  Write(path, "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n");
  const std::error_code not_open(EBADF, std::system_category());
  struct Misuse {
    const char* what;
    std::function<void(InputFile&)> make;
  };
  const Misuse misuses[] = {
      {"never opened", [](InputFile&) {}},
      {"failed to open", [&](InputFile& in) { EXPECT_TRUE(OpenInput(path + ".missing", in)); }},
      {"moved from", [&](InputFile& in) {
         EXPECT_FALSE(OpenInput(path, in));
         InputFile other(std::move(in));
       }},
  };
  for (const Misuse& m : misuses) {
    InputFile input;
    m.make(input);
    Reading reading;
    reading.count = 7;
    ScanInput(input, reading);
    EXPECT_EQ(reading.stop.reason, StopReason::ReadError) << m.what;
    EXPECT_EQ(reading.stop.error, not_open) << m.what;
    EXPECT_EQ(reading.count, 0) << m.what;
    const Reread again = ReadInputAgain(input, reading);
    EXPECT_EQ(again.status, RereadStatus::CannotRewind) << m.what;
    EXPECT_EQ(again.error, not_open) << m.what;
    EXPECT_FALSE(SameFile(input, path)) << m.what;
  }
}

// A note of a component that the vector given does not hold.
TEST(InputNoteTextTest, AComponentOutsideTheVectorIsNotRead) {
  InputNote note;
  note.component = 3;
  note.changes.Add(InputChange::RhoMeaningChanged);
  note.rho_given = 0.5;
  const std::string text = InputNoteText(note, {});
  EXPECT_NE(text.find("rho 0.5 is written as given but will be read as a value of the other kind"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace rigidsum
