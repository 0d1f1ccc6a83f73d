// Replacing a file only when the new one is complete: the temporary beside
// it, the permission bits a replaced file keeps, the names written in place
// (a link, a hard-linked file, a device, a directory where nothing new can be
// made), a file that may not be written, and the temporaries a signal handler
// removes. Permissions bind only a user who is not root: as root those cases
// run in a child process that has become the user nobody.
#include "report/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "case_runner.h"
#include "test_files.h"

namespace rigidsum {
namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Writes `bytes` through a replacement of `path` and commits it; returns the
// errno of the first step that failed, 0 when all succeeded.
int ReplaceWith(const std::string& path, const std::string& bytes) {
  ReplacedFile file;
  const int fd = BeginReplace(file, path);
  if (fd < 0) return errno;
  const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  if (!written) {
    AbandonReplace(file);
    return EIO;
  }
  return CommitReplace(file);
}

mode_t ModeOf(const fs::path& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(ReplaceFileTest, NewAndReplacedFilesAndTheirModes) {
  const TempDir dir("replace");
  const std::string path = (dir.path / "rigidsum.out").string();
  const mode_t umask_was = ::umask(022);
  EXPECT_EQ(ReplaceWith(path, "first"), 0);
  EXPECT_EQ(ReadFile(path), "first");
  EXPECT_EQ(ModeOf(path), 0644u) << "a new file: 0666 less the umask";
  ::chmod(path.c_str(), 0604);
  EXPECT_EQ(ReplaceWith(path, "second"), 0);
  EXPECT_EQ(ReadFile(path), "second");
  EXPECT_EQ(ModeOf(path), 0604u) << "a replaced file keeps its bits";
  ::umask(umask_was);
  EXPECT_EQ(FilesBelow(dir.path), std::set<std::string>{"rigidsum.out"}) << "no temporary is left";
}

TEST(ReplaceFileTest, AnAbandonedReplacementLeavesTheFileAsItWas) {
  const TempDir dir("abandon");
  const std::string path = (dir.path / "rigidsum.dbg").string();
  Write(path, "earlier");
  ReplacedFile file;
  const int fd = BeginReplace(file, path);
  ASSERT_GT(fd, 2);
  EXPECT_EQ(::write(fd, "half", 4), 4);
  ASSERT_FALSE(file.temporary.empty());
  EXPECT_EQ(fs::path(file.temporary).parent_path(), dir.path);
  EXPECT_EQ(fs::path(file.temporary).filename().string().rfind(".rigidsum.dbg.", 0), 0u) << file.temporary;
  EXPECT_EQ(ReadFile(path), "earlier") << "nothing reaches the file before the rename";
  AbandonReplace(file);
  ::close(fd);
  EXPECT_EQ(ReadFile(path), "earlier");
  EXPECT_EQ(FilesBelow(dir.path), std::set<std::string>{"rigidsum.dbg"});
}

// A link, a file with a second name and a device are written where they
// point, as the program always has.
TEST(ReplaceFileTest, NamesThatAreNotAFileOfTheirOwnAreWrittenInPlace) {
  const TempDir dir("in-place");
  const fs::path target = dir.path / "target", link = dir.path / "rigidsum.out";
  Write(target, "old");
  fs::create_symlink(target, link);
  EXPECT_EQ(ReplaceWith(link, "through the link"), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(target), "through the link");

  const fs::path trace = dir.path / "rigidsum.dbg", other = dir.path / "other-name";
  Write(trace, "old");
  fs::create_hard_link(trace, other);
  EXPECT_EQ(ReplaceWith(trace, "both names"), 0);
  EXPECT_EQ(ReadFile(other), "both names");

  ReplacedFile device;
  const int fd = BeginReplace(device, "/dev/null");
  EXPECT_GT(fd, 2);
  EXPECT_TRUE(device.temporary.empty());
  ::close(fd);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path)) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"other-name", "rigidsum.dbg", "rigidsum.out", "target"}));
}

// Runs `check` as a user that permissions bind: this process, or as root a
// child that has become nobody. Returns what `check` returned.
int AsUnprivilegedUser(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    ::_exit(check());
  }
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 101;
}

TEST(ReplaceFileTest, PermissionsDecideBetweenReplacingWritingInPlaceAndRefusing) {
  const TempDir dir("permissions");
  const std::string locked = (dir.path / "locked").string(), open_dir = (dir.path / "open").string();
  fs::create_directories(locked);
  fs::create_directories(open_dir);
  Write(locked + "/rigidsum.out", "earlier");
  Write(open_dir + "/rigidsum.out", "earlier");
  ::chmod((locked + "/rigidsum.out").c_str(), 0666);
  ::chmod(locked.c_str(), 0555);  // no new file here, but the old one may be written
  ::chmod((open_dir + "/rigidsum.out").c_str(), 0444);
  ::chmod(open_dir.c_str(), 0777);  // new files may be made, but this one is read-only
  ::chmod(dir.path.c_str(), 0755);
  // 0: as expected; 1 to 3: which step went wrong.
  const int result = AsUnprivilegedUser([&] {
    if (ReplaceWith(locked + "/rigidsum.out", "in place") != 0) return 1;
    if (ReplaceWith(open_dir + "/rigidsum.out", "refused") != EACCES) return 2;
    if (ReplaceWith(locked + "/rigidsum.dbg", "new") != EACCES) return 3;
    return 0;
  });
  ::chmod(locked.c_str(), 0755);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(locked + "/rigidsum.out"), "in place");
  EXPECT_EQ(ReadFile(open_dir + "/rigidsum.out"), "earlier");
  EXPECT_EQ(FilesBelow(dir.path), (std::set<std::string>{"locked/rigidsum.out", "open/rigidsum.out"}));
}

// A name whose temporary would be too long for the system is an error, not
// a reason to write in place.
TEST(ReplaceFileTest, ANameTooLongForItsTemporaryIsAnError) {
  const TempDir dir("too-long");
  const std::string path = (dir.path / std::string(250, 'n')).string();
  ReplacedFile file;
  errno = 0;
  EXPECT_EQ(BeginReplace(file, path), -1);
  EXPECT_EQ(errno, ENAMETOOLONG);
  AbandonReplace(file);
  EXPECT_TRUE(FilesBelow(dir.path).empty());
}

TEST(ReplaceFileTest, ASignalHandlerRemovesThePendingTemporaries) {
  const TempDir dir("pending");
  ReplacedFile report, trace;
  const int fds[] = {BeginReplace(report, (dir.path / "rigidsum.out").string()),
                     BeginReplace(trace, (dir.path / "rigidsum.dbg").string())};
  EXPECT_EQ(FilesBelow(dir.path).size(), 2u);
  RemovePendingTemporaries();
  EXPECT_TRUE(FilesBelow(dir.path).empty());
  for (int fd : fds) ::close(fd);
  AbandonReplace(report);
  AbandonReplace(trace);
}

}  // namespace
}  // namespace rigidsum
