// Runs the real rigidsum many times into one directory and checks, after
// each run or round, that rigidsum.out and rigidsum.dbg are one run's pair,
// whole, and that every exit status is the one the run's end calls for.
//
//   rigidsum_pair_harness BINARY interrupt RUNS [SEED]
//     RUNS runs one after the other, each but a fifth sent SIGINT, SIGTERM,
//     SIGHUP or SIGKILL at a random moment of its 200-component run.
//   rigidsum_pair_harness BINARY concurrent ROUNDS RUNS [SEED]
//     ROUNDS rounds of RUNS runs started together.
//
// Each run's first component is named "run-NNNNNN" after the run, and all
// runs have the same values otherwise: both files of a run are the first
// run's with the name changed, which tells whose each file is. CTest runs
// 300 interrupted runs and 20 rounds of 50; for the long runs:
//   build/rigidsum_pair_harness build/rigidsum interrupt 10000
//   build/rigidsum_pair_harness build/rigidsum concurrent 400 50
// It prints its figures and exits with 1 when any pair was mixed, not whole
// or not the run's, any status was wrong, or a temporary was left behind.
// A reader of the pair takes a shared lock (flock) on the directory first:
// a run killed during its commit leaves its renames to a helper process that
// holds the directory's lock. A pair of the new trace beside the earlier
// report after a SIGKILL, what a kill between the two renames would leave
// without that helper, is counted apart as "mixed by SIGKILL", and fails the
// run too.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string binary;  // absolute: the runs start in the harness's directory

std::string Tag(long run) {
  char tag[32];
  std::snprintf(tag, sizeof tag, "run-%06ld", run);
  return tag;
}

// 200 components: the tagged one, then tubes and point masses.
std::string InputOf(long run) {
  std::string text = Tag(run) + "\n1 25 0 0 0 0 0\n1 2 3 0 0 0 0 0 0\n";
  for (int k = 1; k < 200; ++k) {
    text += k % 2 ? "Tube\n2 0.1 3 2 0 0 0\n" : "Mass\n1 12.5 0 0 0 0 0\n";
    text += std::to_string(k) + " 1 2 " + std::to_string(k + 20) + " 1 2 0 0 0\n";
  }
  return text;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The run whose tag the text holds first, or -1.
long TagIn(const std::string& text) {
  const std::size_t at = text.find("run-");
  if (at == std::string::npos || at + 10 > text.size()) return -1;
  return std::strtol(text.c_str() + at + 4, nullptr, 10);
}

// The text with every tag made `run`'s.
std::string Retagged(std::string text, long run) {
  for (std::size_t at = 0; (at = text.find("run-", at)) != std::string::npos; at += 10) text.replace(at, 10, Tag(run));
  return text;
}

pid_t Start(const fs::path& dir, const std::string& input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(binary.c_str()), const_cast<char*>("-q"), const_cast<char*>(input.c_str()),
                          nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    std::fprintf(stderr, "cannot start %s\n", binary.c_str());
    std::exit(2);
  }
  return pid;
}

int HiddenNames(const fs::path& dir) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(dir)) n += entry.path().filename().string()[0] == '.';
  return n;
}

struct Figures {
  long runs = 0, exited = 0, signalled = 0, committed_then_signalled = 0;
  long mixed = 0, mixed_by_kill = 0, not_whole = 0, not_the_run = 0, wrong_status = 0, left_behind = 0;
  bool Clean() const { return mixed + mixed_by_kill + not_whole + not_the_run + wrong_status + left_behind == 0; }
  void Print(const char* what) const {
    std::printf(
        "%s: %ld runs, %ld exited, %ld ended by a signal (%ld of them after their commit); mixed pairs %ld, "
        "mixed by SIGKILL between the renames %ld, pairs not whole %ld, pairs not the expected run's %ld, "
        "wrong statuses %ld, temporaries left %ld\n",
        what, runs, exited, signalled, committed_then_signalled, mixed, mixed_by_kill, not_whole, not_the_run,
        wrong_status, left_behind);
  }
};

// The pair in `dir`: whose it is (-1 for none, -2 for a mixed or broken pair).
long PairOwner(const fs::path& dir, const std::string& report0, const std::string& trace0, Figures& f) {
  // A run killed during its commit may have left its renames to a helper,
  // which holds the directory's lock until both are made.
  const int lock = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  flock(lock, LOCK_SH);
  const bool none = !fs::exists(dir / "rigidsum.out") && !fs::exists(dir / "rigidsum.dbg");
  const std::string report = Read(dir / "rigidsum.out"), trace = Read(dir / "rigidsum.dbg");
  close(lock);
  if (none) return -1;
  const long owner = TagIn(report);
  if (owner != TagIn(trace)) {
    ++f.mixed;
    return -2;
  }
  if (report != Retagged(report0, owner) || trace != Retagged(trace0, owner)) {
    ++f.not_whole;
    return -2;
  }
  return owner;
}

int Interrupted(const fs::path& dir, long runs, std::mt19937_64& random) {
  Figures f;
  const std::string input = (dir / "in.inp").string();
  // Run 0, not interrupted: the pair every other run's is compared with,
  // and how long a run takes.
  std::ofstream(input, std::ios::binary) << InputOf(0);
  const auto start = std::chrono::steady_clock::now();
  int raw = 0;
  waitpid(Start(dir, input), &raw, 0);
  const long micros = std::max<long>(
      200, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
  const std::string report0 = Read(dir / "rigidsum.out"), trace0 = Read(dir / "rigidsum.dbg");
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0 || TagIn(report0) != 0) {
    std::printf("the first run failed\n");
    return 1;
  }
  const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGKILL};
  long previous = 0;
  std::pair<long, long> kill_mixed{-1, -1};  // the owners of a pair mixed by SIGKILL, until a commit
  bool stale = false;  // a SIGKILL may have left temporaries, which the next commit removes
  for (long run = 1; run <= runs; ++run) {
    std::ofstream(input, std::ios::binary | std::ios::trunc) << InputOf(run);
    const bool interrupt = random() % 5 != 0;
    const int signal = signals[random() % 4];
    const long delay = static_cast<long>(random() % static_cast<unsigned long>(micros));
    const pid_t pid = Start(dir, input);
    if (interrupt) {
      std::this_thread::sleep_for(std::chrono::microseconds(delay));
      kill(pid, signal);
    }
    waitpid(pid, &raw, 0);
    ++f.runs;
    const long mixed_before = f.mixed;
    const bool exited = WIFEXITED(raw);
    exited ? ++f.exited : ++f.signalled;
    if ((exited && WEXITSTATUS(raw) != 0) || (!exited && (!interrupt || WTERMSIG(raw) != signal))) ++f.wrong_status;
    const long owner = PairOwner(dir, report0, trace0, f);
    if (f.mixed > mixed_before) {
      const long report_owner = TagIn(Read(dir / "rigidsum.out")), trace_owner = TagIn(Read(dir / "rigidsum.dbg"));
      if (report_owner == kill_mixed.first && trace_owner == kill_mixed.second) {
        --f.mixed;  // the one counted already, which this run, killed before its commit, left as it was
      } else if (!exited && WTERMSIG(raw) == SIGKILL && trace_owner == run && report_owner == previous) {
        --f.mixed;  // the new trace, the earlier report: killed between the renames
        ++f.mixed_by_kill;
        kill_mixed = {report_owner, trace_owner};
      }
    }
    if (owner >= -1 && owner != run && owner != previous) ++f.not_the_run;
    if (owner >= -1 && exited && owner != run) ++f.not_the_run;
    if (!exited && owner == run) ++f.committed_then_signalled;
    if (owner >= 0) previous = owner;
    if (!exited && WTERMSIG(raw) == SIGKILL) stale = true;
    const int hidden = HiddenNames(dir);
    if (exited && hidden != 0) ++f.left_behind;  // a commit leaves none, a killed run's included
    if (exited) stale = false;
    if (!exited && WTERMSIG(raw) != SIGKILL && hidden != 0 && !stale) ++f.left_behind;
  }
  f.Print("interrupted runs");
  return f.Clean() ? 0 : 1;
}

int Concurrent(const fs::path& dir, long rounds, long runs) {
  Figures f;
  std::ofstream(dir / "in-0.inp", std::ios::binary) << InputOf(0);
  int raw = 0;
  waitpid(Start(dir, "in-0.inp"), &raw, 0);
  const std::string report0 = Read(dir / "rigidsum.out"), trace0 = Read(dir / "rigidsum.dbg");
  for (long k = 1; k <= runs; ++k) std::ofstream(dir / ("in-" + std::to_string(k) + ".inp")) << InputOf(k);
  for (long round = 0; round < rounds; ++round) {
    std::vector<pid_t> pids;
    for (long k = 1; k <= runs; ++k) pids.push_back(Start(dir, "in-" + std::to_string(k) + ".inp"));
    for (pid_t pid : pids) {
      waitpid(pid, &raw, 0);
      ++f.runs;
      WIFEXITED(raw) ? ++f.exited : ++f.signalled;
      if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) ++f.wrong_status;
    }
    const long owner = PairOwner(dir, report0, trace0, f);
    if (owner >= -1 && (owner < 1 || owner > runs)) ++f.not_the_run;
    if (HiddenNames(dir) != 0) ++f.left_behind;
  }
  f.Print("concurrent runs");
  return f.Clean() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s BINARY interrupt RUNS [SEED] | BINARY concurrent ROUNDS RUNS\n", argv[0]);
    return 2;
  }
  binary = fs::absolute(argv[1]).string();
  const std::string mode = argv[2];
  const fs::path dir = fs::temp_directory_path() / ("rigidsum-pair-harness-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  int status = 2;
  if (mode == "interrupt") {
    const unsigned long long seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : static_cast<unsigned long long>(time(nullptr));
    std::printf("seed %llu\n", seed);
    std::mt19937_64 random(seed);
    status = Interrupted(dir, std::strtol(argv[3], nullptr, 10), random);
  } else if (mode == "concurrent" && argc > 4) {
    status = Concurrent(dir, std::strtol(argv[3], nullptr, 10), std::strtol(argv[4], nullptr, 10));
  }
  fs::remove_all(dir);
  return status;
}
