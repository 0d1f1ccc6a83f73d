// Faults of the standard streams, which the end-to-end folders cannot set
// up: the real binary runs with standard output on /dev/full, on a pipe
// nobody reads (from the start, or from the moment the answer is typed), or
// closed, and with standard input unreadable or closed. Each run must end
// within the deadline with status 2 and one "rigidsum: " line naming the
// stream and the system's reason.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// TALK: a pipe to or from the test itself, which holds the other end.
enum Stream { ANSWERS, DIRECTORY, CLOSED, DEV_FULL, DEAD_PIPE, CAPTURED, TALK };

struct FaultCase {
  const char* what;
  Stream in, out;
  const char* stdout_text;  // checked when out is CAPTURED
  const char* stderr_text;
};

const char* BANNER_AND_PROMPT =
    " Rigidsum of a rigid structure\n Version 1.5 (10 February 2009)\n"
    " Enter the name of the input file: \n";

using rigidsum::ReadFile;

class FaultTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rigidsum-faults-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "input.inp") << "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";
    std::ofstream(dir_ / "answers") << "input.inp\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the binary in the scratch directory; returns its exit status, or -1
  // when it had to be killed at the deadline. With TALK streams, `talk` gets
  // the test's ends of the pipes (to the child's input, from its output).
  int Run(Stream in, Stream out, const std::function<void(int, int)>& talk = nullptr, Stream err = CAPTURED,
          const std::vector<std::string>& args = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    if (in == ANSWERS) posix_spawn_file_actions_addopen(&actions, 0, "answers", O_RDONLY, 0);
    if (in == DIRECTORY) posix_spawn_file_actions_addopen(&actions, 0, ".", O_RDONLY, 0);
    if (in == CLOSED) posix_spawn_file_actions_addclose(&actions, 0);
    // Every pipe end is close-on-exec, so the child holds only the ends it is given.
    int in_pipe[2] = {-1, -1}, out_pipe[2] = {-1, -1};
    if (in == TALK) {
      EXPECT_EQ(::pipe2(in_pipe, O_CLOEXEC), 0);
      posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
    }
    if (out == DEAD_PIPE || out == TALK) {
      EXPECT_EQ(::pipe2(out_pipe, O_CLOEXEC), 0);
      posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    }
    if (out == DEAD_PIPE) {
      ::close(out_pipe[0]);  // no reader: every write fails with EPIPE
      out_pipe[0] = -1;
    }
    if (out == DEV_FULL) posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    if (out == CLOSED) posix_spawn_file_actions_addclose(&actions, 1);
    if (out == CAPTURED)
      posix_spawn_file_actions_addopen(&actions, 1, "stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err == CLOSED) {
      posix_spawn_file_actions_addclose(&actions, 2);
    } else {
      posix_spawn_file_actions_addopen(&actions, 2, "stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }

    std::vector<char*> argv{const_cast<char*>(RIGIDSUM_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    char* envp[] = {nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, RIGIDSUM_BINARY, &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    for (int child_end : {in_pipe[0], out_pipe[1]})
      if (child_end >= 0) ::close(child_end);
    EXPECT_EQ(spawned, 0);
    pid_ = pid;
    if (spawned == 0 && talk) talk(in_pipe[1], out_pipe[0]);
    for (int test_end : {in_pipe[1], out_pipe[0]})
      if (test_end >= 0) ::close(test_end);
    if (spawned != 0) return -1;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int raw = 0;
    while (::waitpid(pid, &raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &raw, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    signal_ = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // Earlier results for a run to keep, and a check that it kept them and
  // left nothing else behind.
  void MakeEarlierFiles() {
    std::ofstream(dir_ / "rigidsum.out") << "earlier report\r\n";
    std::ofstream(dir_ / "rigidsum.dbg") << "earlier trace\r\n";
  }
  void ExpectEarlierFiles(const char* what) {
    EXPECT_EQ(ReadFile(dir_ / "rigidsum.out"), "earlier report\r\n") << what;
    EXPECT_EQ(ReadFile(dir_ / "rigidsum.dbg"), "earlier trace\r\n") << what;
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_NE(entry.path().filename().string()[0], '.') << what << ": " << entry.path() << " was left";
  }

  int signal_ = 0;  // the signal that ended the last run, 0 if none
  pid_t pid_ = -1;  // the child being run

  fs::path dir_;
};

TEST_F(FaultTest, StandardStreamsThatFail) {
  const FaultCase cases[] = {
      {"standard output on /dev/full", ANSWERS, DEV_FULL, "",
       "rigidsum: cannot write standard output: No space left on device\n"},
      {"standard output on a pipe nobody reads", ANSWERS, DEAD_PIPE, "",
       "rigidsum: cannot write standard output: Broken pipe\n"},
      {"standard output closed", ANSWERS, CLOSED, "",
       "rigidsum: cannot write standard output: Bad file descriptor\n"},
      {"standard input a directory", DIRECTORY, CAPTURED, BANNER_AND_PROMPT,
       "rigidsum: cannot read the input file name from standard input: Is a directory\n"},
      {"standard input closed", CLOSED, CAPTURED, BANNER_AND_PROMPT,
       "rigidsum: cannot read the input file name from standard input: Bad file descriptor\n"},
  };
  for (const FaultCase& c : cases) {
    EXPECT_EQ(Run(c.in, c.out), 2) << c.what;
    EXPECT_EQ(ReadFile(dir_ / "stderr"), c.stderr_text) << c.what;
    if (c.out == CAPTURED) {
      EXPECT_EQ(ReadFile(dir_ / "stdout"), c.stdout_text) << c.what;
    }
    // The dialogue did not finish, so neither output file was created.
    EXPECT_FALSE(fs::exists(dir_ / "rigidsum.out")) << c.what;
    EXPECT_FALSE(fs::exists(dir_ / "rigidsum.dbg")) << c.what;
  }
}

}  // namespace

namespace {

// Standard output fails only after the answer: the reader goes away once it
// has seen the prompt. The scan has then written its part of the report, but
// the run fails, and the earlier report and trace stay.
TEST_F(FaultTest, StandardOutputFailsAfterTheDialogue) {
  MakeEarlierFiles();
  const std::string prompt = BANNER_AND_PROMPT;
  std::string seen;
  const int status = Run(TALK, TALK, [&](int to_child, int from_child) {
    char buf[256];
    pollfd p{from_child, POLLIN, 0};
    while (seen.size() < prompt.size() && ::poll(&p, 1, 30000) == 1) {
      const ssize_t n = ::read(from_child, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, static_cast<std::size_t>(n));
    }
    ::close(from_child);
    EXPECT_EQ(::write(to_child, "input.inp\n", 10), 10);
  });
  EXPECT_EQ(seen, prompt);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(ReadFile(dir_ / "stderr"), "rigidsum: cannot write standard output: Broken pipe\n");
  ExpectEarlierFiles("a broken pipe");
}

// Standard output fails only at the closing line, once both files are in
// place: the failure is said on the error stream and the status stays the
// run's, 0, since the new pair is on disk. The pipe is cut to one page and
// filled but for the count line, so that the closing line waits until the
// test closes its end.
TEST_F(FaultTest, StandardOutputFailingAtTheClosingLineKeepsTheRunsStatus) {
  MakeEarlierFiles();
  const std::string prompt = BANNER_AND_PROMPT, count_line = "           1  objects read from input file\n";
  bool replaced = false;
  const int status = Run(TALK, TALK, [&](int to_child, int from_child) {
    std::string seen;
    char buf[4096];
    pollfd p{from_child, POLLIN, 0};
    while (seen.size() < prompt.size() && ::poll(&p, 1, 30000) == 1) {
      const ssize_t n = ::read(from_child, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, static_cast<std::size_t>(n));
    }
    ASSERT_EQ(seen, prompt);
    ASSERT_EQ(::fcntl(from_child, F_SETPIPE_SZ, 4096), 4096);
    const int writer = ::open(("/proc/self/fd/" + std::to_string(from_child)).c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    std::memset(buf, 'x', sizeof buf);
    const std::size_t fill = sizeof buf - count_line.size();
    EXPECT_EQ(::write(writer, buf, fill), static_cast<ssize_t>(fill));
    ::close(writer);
    EXPECT_EQ(::write(to_child, "input.inp\n", 10), 10);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!replaced && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      int hidden = 0;
      for (const auto& entry : fs::directory_iterator(dir_)) hidden += entry.path().filename().string()[0] == '.';
      replaced = hidden == 0 && ReadFile(dir_ / "rigidsum.dbg") != "earlier trace\r\n" &&
                 ReadFile(dir_ / "rigidsum.out").rfind(" INPUT DATA\r\n Tube\r\n", 0) == 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the closing line waits on the full pipe
    ::close(from_child);
  });
  EXPECT_TRUE(replaced);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(dir_ / "stderr"), "rigidsum: cannot write standard output: Broken pipe\n");
  EXPECT_EQ(ReadFile(dir_ / "rigidsum.out").find("earlier"), std::string::npos);
}

// Regression: a report growing past the file-size limit used to end the
// process by SIGXFSZ, and then to leave a report cut short that looked
// complete; the write now fails, the run ends with status 2, and the earlier
// files stay.
TEST_F(FaultTest, FileSizeLimitIsAFailedWrite) {
  MakeEarlierFiles();
  const std::string command = "cd '" + dir_.string() + "' && ulimit -f 1 && '" RIGIDSUM_BINARY
                              "' < answers > stdout 2> stderr";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(ReadFile(dir_ / "stderr"), "rigidsum: cannot write rigidsum.out: File too large\n");
  ExpectEarlierFiles("the file-size limit");
}

// Regression: a standard stream closed at the start let the report take its
// descriptor, so that the console lines or the warnings went into
// rigidsum.out, and the run ended with status 0.
TEST_F(FaultTest, ClosedStandardStreamsLandInNoFile) {
  MakeEarlierFiles();
  EXPECT_EQ(Run(CLOSED, CLOSED, nullptr, CAPTURED, {"input.inp"}), 2);
  EXPECT_EQ(ReadFile(dir_ / "stderr"), "rigidsum: cannot write standard output: Bad file descriptor\n");
  ExpectEarlierFiles("standard input and output closed");

  std::ofstream(dir_ / "comma.inp") << "Battery\n1 0,441 0 0 0 0 0\n10 0 0 0 0 0 0 0 0\n";
  for (const bool strict : {false, true}) {
    std::vector<std::string> args{"comma.inp"};
    if (strict) args.insert(args.begin(), "--strict");
    EXPECT_EQ(Run(CLOSED, CAPTURED, nullptr, CLOSED, args), strict ? 1 : 0)
        << "a warning on a closed error stream still counts for --strict";
    EXPECT_EQ(ReadFile(dir_ / "stdout"),
              "           1  objects read from input file\n"
              " Normal stop. File rigidsum.out added to your directory.\n");
    const std::string report = ReadFile(dir_ / "rigidsum.out");
    EXPECT_EQ(report.find("warning"), std::string::npos) << report;
    EXPECT_EQ(report.find("Note:"), std::string::npos) << report;
    EXPECT_EQ(report.rfind(" INPUT DATA\r\n Battery\r\n", 0), 0u) << report;
  }
}

// SIGTERM while the files are being written: the temporaries go, the
// earlier files stay, and the process ends by the signal. The run is held
// up on a full pipe when it shows its count line, after the scan.
TEST_F(FaultTest, InterruptedRunRemovesItsTemporaries) {
  MakeEarlierFiles();
  bool saw_temporaries = false;
  Run(TALK, TALK, [&](int to_child, int from_child) {
    char buf[512];
    std::string seen;
    pollfd p{from_child, POLLIN, 0};
    while (seen.size() < std::strlen(BANNER_AND_PROMPT) && ::poll(&p, 1, 30000) == 1) {
      const ssize_t n = ::read(from_child, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, static_cast<std::size_t>(n));
    }
    // Fill the pipe from our own end, so that the count line cannot go.
    const int writer = ::open(("/proc/self/fd/" + std::to_string(from_child)).c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    std::memset(buf, 'x', sizeof buf);
    while (::write(writer, buf, sizeof buf) > 0) {
    }
    EXPECT_EQ(::write(to_child, "input.inp\n", 10), 10);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!saw_temporaries && std::chrono::steady_clock::now() < deadline) {
      int hidden = 0;
      for (const auto& entry : fs::directory_iterator(dir_)) hidden += entry.path().filename().string()[0] == '.';
      saw_temporaries = hidden == 2;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(pid_, SIGTERM);
    ::close(writer);
  });
  EXPECT_TRUE(saw_temporaries);
  EXPECT_EQ(signal_, SIGTERM);
  ExpectEarlierFiles("SIGTERM");
}

}  // namespace
